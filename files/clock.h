#pragma once
// The system date and tick count, injectable so tests fix them.
#include <cstdint>
#include <string>

#include "text/cp437.h"

struct DateTime {
    int year = 1990, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// The date as DD.MM.YYYY.
Text date_text(const DateTime& at);

class Clock {
  public:
    virtual ~Clock() = default;
    virtual DateTime now() = 0;
    // A count that changes quickly; seeds the random generator.
    virtual std::uint32_t ticks() = 0;
};

class SystemClock : public Clock {
  public:
    DateTime now() override;
    std::uint32_t ticks() override;
};

class FixedClock : public Clock {
  public:
    explicit FixedClock(DateTime at) : at_(at) {}
    DateTime now() override { return at_; }
    std::uint32_t ticks() override { return 12345; }
    void set(DateTime at) { at_ = at; }

  private:
    DateTime at_;
};
