/*
 * Keeps callbacks sorted by due time and runs them one after another on a single thread, which
 * sleeps until the earliest is due or a notification wakes it.
 */
#include "web/pauses.h"

TimedPauses::TimedPauses() : thread_([this] { run(); }) {}

TimedPauses::~TimedPauses() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_one();
    thread_.join();
}

void TimedPauses::after(std::chrono::milliseconds wait, std::function<void()> resume) {
    {
        std::lock_guard lock(mutex_);
        waiting_.emplace(std::chrono::steady_clock::now() + wait, std::move(resume));
    }
    changed_.notify_one();
}

void TimedPauses::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        if (ending_ && waiting_.empty()) return;
        if (!ending_ && waiting_.empty()) {
            changed_.wait(lock);
            continue;
        }
        auto first = waiting_.begin();
        if (!ending_ && first->first > std::chrono::steady_clock::now()) {
            changed_.wait_until(lock, first->first);
            continue;
        }
        std::function<void()> resume = std::move(first->second);
        waiting_.erase(first);
        // The callback runs unlocked, so it may take other locks or call after itself, and other
        // threads can add pauses meanwhile.
        lock.unlock();
        resume();
        lock.lock();
    }
}
