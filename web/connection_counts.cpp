/*
 * Counts open connections per address and refusals per minute. Admission only checks the limit;
 * the count itself moves when the caller reports a connection opened and later closed, so these
 * reports must come in pairs. One mutex guards both the map and the refusals.
 */
#include "web/connection_counts.h"

void MinuteCounts::add(std::int64_t second) {
    std::int64_t number = second / 60;
    Minute& minute = minutes_[static_cast<std::size_t>(number % 60)];
    // Sixty slots are reused in turn. Second 7230 is minute 120 and falls in slot 0; if that still
    // holds minute 60, it starts again from zero.
    if (minute.number != number) minute = {number, 0};
    ++minute.count;
}

int MinuteCounts::in_last_hour(std::int64_t second) const {
    int count = 0;
    // Slots not reused since may be stale, so the number decides: at minute 120 only 61 to 120
    // count.
    for (const Minute& minute : minutes_)
        if (minute.number > second / 60 - 60) count += minute.count;
    return count;
}

int MinuteCounts::busiest_minute(std::int64_t second) const {
    int most = 0;
    for (const Minute& minute : minutes_)
        if (minute.number > second / 60 - 60 && minute.count > most) most = minute.count;
    return most;
}

bool ConnectionCounts::admit(const ClientAddress& address, std::int64_t second) {
    std::lock_guard lock(mutex_);
    auto found = open_.find(address);
    if (found == open_.end() || found->second < per_address_) return true;
    refused_.add(second);
    return false;
}

void ConnectionCounts::opened(const ClientAddress& address) {
    std::lock_guard lock(mutex_);
    ++open_[address];
}

void ConnectionCounts::closed(const ClientAddress& address) {
    std::lock_guard lock(mutex_);
    auto found = open_.find(address);
    if (found == open_.end()) return;
    // Dropping an address at zero keeps the map to those with open connections.
    if (--found->second <= 0) open_.erase(found);
}

int ConnectionCounts::refused_in_last_hour(std::int64_t second) const {
    std::lock_guard lock(mutex_);
    return refused_.in_last_hour(second);
}
