#pragma once
// Answers held back for a while (the wrong-code delay), without holding up
// the server's one thread: the answer's connection waits, and `resume` is
// called when the time is up. Tests put a recorder in its place.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

class Pauses {
  public:
    virtual ~Pauses() = default;
    virtual void after(std::chrono::milliseconds wait, std::function<void()> resume) = 0;
};

// Its own thread calls each `resume` when its time has come; on destruction
// every waiting one is called at once, so no connection is left waiting.
class TimedPauses : public Pauses {
  public:
    TimedPauses();
    ~TimedPauses() override;
    void after(std::chrono::milliseconds wait, std::function<void()> resume) override;

  private:
    void run();
    std::mutex mutex_;
    std::condition_variable changed_;
    std::multimap<std::chrono::steady_clock::time_point, std::function<void()>> waiting_;
    bool ending_ = false;
    std::thread thread_;
};
