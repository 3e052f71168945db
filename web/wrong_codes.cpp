/*
 * Keeps the failure times of the last minute, per address and for the round, and turns their
 * number into a delay. failed() returns that delay without sleeping. The hourly answers come from
 * separate counts it also feeds.
 */
#include "web/wrong_codes.h"

namespace {

// Stops at the first recent entry, so times must be appended in rising order.
void forget_before(std::deque<std::int64_t>& seconds, std::int64_t oldest) {
    while (!seconds.empty() && seconds.front() < oldest) seconds.pop_front();
}

}  // namespace

std::chrono::milliseconds WrongCodes::failed(const ClientAddress& address, std::int64_t second) {
    std::lock_guard lock(mutex_);
    // At second 100 this keeps 41 to 100, sixty seconds in all.
    std::int64_t oldest = second - 59;
    // Sweeping every address keeps quiet ones from piling up in the map.
    for (auto it = recent_.begin(); it != recent_.end();) {
        forget_before(it->second, oldest);
        it = it->second.empty() ? recent_.erase(it) : std::next(it);
    }
    forget_before(round_recent_, oldest);
    std::deque<std::int64_t>& from_address = recent_[address];
    from_address.push_back(second);
    round_recent_.push_back(second);
    hour_.add(second);
    // The new failure is already counted, so an address's tenth passes and its eleventh waits.
    bool slowed = from_address.size() > static_cast<std::size_t>(kFailuresPerAddress) ||
                  round_recent_.size() > static_cast<std::size_t>(kFailuresInRound);
    return slowed ? kFailureDelay : std::chrono::milliseconds{0};
}

int WrongCodes::in_last_hour(std::int64_t second) const {
    std::lock_guard lock(mutex_);
    return hour_.in_last_hour(second);
}

bool WrongCodes::round_limit_passed(std::int64_t second) const {
    std::lock_guard lock(mutex_);
    return hour_.busiest_minute(second) > kFailuresInRound;
}
