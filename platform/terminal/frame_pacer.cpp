/*
 * Limits how often the screen is sent: a change after a quiet kFrame goes out at once, while
 * changes within the frame share one later send by the pacer's thread.
 */
#include "platform/terminal/frame_pacer.h"

FramePacer::FramePacer(FrameClock& clock, std::function<void()> send_frame)
    : clock_(clock), send_frame_(std::move(send_frame)), thread_([this] { hold_back(); }) {}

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
        // The time left is worked out again after each wake, so an early or spurious wake sends
        // nothing too soon.
        auto left = last_sent_ + kFrame - clock_.now();
        if (left <= std::chrono::steady_clock::duration::zero())
            send();
        else
            held_.wait_for(guard, left);
    }
}
