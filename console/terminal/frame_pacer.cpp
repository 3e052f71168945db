#include "console/terminal/frame_pacer.h"

#include <pthread.h>
#include <signal.h>

namespace {

// The signals the pacer's thread must not take: a resize must interrupt the
// program's key wait, and a signal that ends the program is the program's.
// Faults stay open, so a crash in this thread still restores the terminal.
sigset_t signals_for_the_program() {
    sigset_t set;
    sigfillset(&set);
    for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) sigdelset(&set, fault);
    return set;
}

}  // namespace

FramePacer::FramePacer(FrameClock& clock, std::function<void()> send_frame)
    : clock_(clock), send_frame_(std::move(send_frame)) {
    // The thread starts with the mask of the thread that starts it.
    sigset_t blocked = signals_for_the_program(), before;
    pthread_sigmask(SIG_BLOCK, &blocked, &before);
    thread_ = std::thread([this] { hold_back(); });
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

FramePacer::~FramePacer() {
    {
        std::scoped_lock guard(mutex_);
        stopping_ = true;
    }
    held_.notify_one();
    thread_.join();
}

void FramePacer::changed() {
    if (clock_.now() - last_sent_ >= kFrame) return send();
    if (pending_) return;
    pending_ = true;
    held_.notify_one();
}

void FramePacer::send() {
    pending_ = false;
    send_frame_();
    last_sent_ = clock_.now();
}

// The pacer's own thread: sends a held-back screen once its frame is over.
void FramePacer::hold_back() {
    std::unique_lock guard(mutex_);
    while (!stopping_) {
        if (!pending_) {
            held_.wait(guard);
            continue;
        }
        auto left = last_sent_ + kFrame - clock_.now();
        if (left <= std::chrono::steady_clock::duration::zero())
            send();
        else
            held_.wait_for(guard, left);
    }
}
