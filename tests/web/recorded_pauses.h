/*
 * Lets tests check delays without spending them: after() notes the wait under a mutex and runs the
 * callback on the calling thread, and waits() returns a copy of the list.
 */
#pragma once
#include <chrono>
#include <functional>
#include <mutex>
#include <vector>

#include "web/pauses.h"

// Resumes at once and keeps what it was asked to wait.
class RecordedPauses : public Pauses {
  public:
    void after(std::chrono::milliseconds wait, std::function<void()> resume) override {
        {
            std::lock_guard lock(mutex_);
            waits_.push_back(wait);
        }
        // Runs with the mutex released, so a callback may itself call after() or waits() without
        // deadlock.
        resume();
    }
    std::vector<std::chrono::milliseconds> waits() {
        std::lock_guard lock(mutex_);
        return waits_;
    }

  private:
    std::mutex mutex_;
    std::vector<std::chrono::milliseconds> waits_;
};
