#pragma once
// Wrong codes are slowed down, never locked out: a lockout would also lock
// out the right code of everyone behind the same address. After 10 failures
// in a minute from one address each further failure from it waits, and
// above 100 failures a minute in the whole round every failure waits.
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>

#include "web/client_address.h"
#include "web/connection_counts.h"

inline constexpr int kFailuresPerAddress = 10;
inline constexpr int kFailuresInRound = 100;
inline constexpr std::chrono::milliseconds kFailureDelay{2000};

class WrongCodes {
  public:
    // Counts one failure; how long its answer waits.
    std::chrono::milliseconds failed(const ClientAddress& address, std::int64_t second);
    int in_last_hour(std::int64_t second) const;
    // Whether the whole round went past its limit in one of the last 60 minutes.
    bool round_limit_passed(std::int64_t second) const;

  private:
    mutable std::mutex mutex_;
    std::map<ClientAddress, std::deque<std::int64_t>> recent_;  // each address's failures of the last minute
    std::deque<std::int64_t> round_recent_;
    MinuteCounts hour_;
};
