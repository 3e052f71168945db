#pragma once
// Paces what the program shows to frames: the program may update the screen
// thousands of times a second, the terminal gets it at most once a frame. A
// screen held back goes out when its frame is over, even if the program shows
// nothing more, or at once when the program asks for it (a key wait).
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// The clock the frames are counted on; tests move one by hand.
class FrameClock {
  public:
    virtual ~FrameClock() = default;
    virtual std::chrono::steady_clock::time_point now() = 0;
};

class SteadyFrameClock : public FrameClock {
  public:
    std::chrono::steady_clock::time_point now() override { return std::chrono::steady_clock::now(); }
};

// About sixty frames a second: the counters still visibly run.
inline constexpr std::chrono::milliseconds kFrame{16};

class FramePacer {
  public:
    // send_frame puts the latest screen on the terminal; it is always called
    // with the lock held, from the program's thread or from the pacer's own.
    FramePacer(FrameClock& clock, std::function<void()> send_frame);
    ~FramePacer();
    FramePacer(const FramePacer&) = delete;
    FramePacer& operator=(const FramePacer&) = delete;

    // Held around everything that touches the terminal or the latest screen.
    std::unique_lock<std::mutex> lock() { return std::unique_lock(mutex_); }

    // With the lock held: the latest screen has changed. It goes out now when
    // the last frame went out a frame ago, else when that frame is over.
    void changed();
    // With the lock held: the latest screen goes out now.
    void send_now() { send(); }

  private:
    void send();
    void hold_back();

    FrameClock& clock_;
    std::function<void()> send_frame_;
    std::mutex mutex_;
    std::condition_variable held_;
    bool pending_ = false;
    bool stopping_ = false;
    std::chrono::steady_clock::time_point last_sent_{};
    std::thread thread_;
};
