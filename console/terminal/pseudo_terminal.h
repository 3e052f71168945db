#pragma once
// A pseudo-terminal for running the console where no person sits (tests,
// benchmarks): the console gets one side; on the other a thread reads all
// the console sends, and keys are typed as a person would type them.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "console/screen.h"
#include "console/terminal/window_size.h"

struct PseudoTerminalShape {
    WindowSize size = {kColumns, kRows};
    bool takes_resize_requests = false;  // as an xterm with its window operations allowed
};

class PseudoTerminal {
  public:
    // Throws std::system_error.
    explicit PseudoTerminal(PseudoTerminalShape shape = {});
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // The side the console reads and writes.
    int console_side() const { return console_side_; }
    void type(std::string_view bytes);

    // What the console sent since it started or since forget_sent.
    std::string sent() const;
    std::size_t bytes_sent() const;
    void forget_sent();
    // Returns once all the console has written is read.
    void wait_drained();
    // Whether what was sent comes to contain `text` within `limit`.
    bool wait_for_sent(std::string_view text, std::chrono::milliseconds limit);

    // The window's size now.
    WindowSize size() const;

  private:
    void drain();
    void take_resize_requests();

    int person_side_ = -1;
    int console_side_ = -1;
    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    std::string sent_;
    bool takes_resize_requests_ = false;
    std::size_t looked_for_requests_ = 0;  // sent_ up to here holds no request not yet taken
    std::atomic<bool> stopping_ = false;
    std::thread drainer_;  // last: it starts once the sides are open
};
