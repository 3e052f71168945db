#pragma once
// How many connections each address holds, with a limit per address: a
// whole class may come through one address of the school's router, so the
// limit is a setting. Refused connections are counted per minute for the
// last hour, for the teacher page.
#include <array>
#include <cstdint>
#include <map>
#include <mutex>

#include "web/client_address.h"

// The count of events in each of the last 60 minutes.
class MinuteCounts {
  public:
    void add(std::int64_t second);
    int in_last_hour(std::int64_t second) const;
    // The most in one of the last 60 minutes.
    int busiest_minute(std::int64_t second) const;

  private:
    struct Minute {
        std::int64_t number = -1;
        int count = 0;
    };
    std::array<Minute, 60> minutes_{};
};

class ConnectionCounts {
  public:
    explicit ConnectionCounts(int per_address) : per_address_(per_address) {}
    // True when the address may open one more; a refusal is counted.
    bool admit(const ClientAddress& address, std::int64_t second);
    void opened(const ClientAddress& address);
    void closed(const ClientAddress& address);
    int refused_in_last_hour(std::int64_t second) const;

  private:
    int per_address_;
    mutable std::mutex mutex_;
    std::map<ClientAddress, int> open_;
    MinuteCounts refused_;
};
