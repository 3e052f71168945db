/*
 * Turns the host's local time into a DateTime, mixes two clocks into a changing 32-bit number and
 * formats a date as ten characters.
 */
#include "files/clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

DateTime SystemClock::now() {
    std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm counts years from 1900 and months from 0: a tm_year of 95 with a tm_mon of 0 becomes 1995
    // and 1.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::uint32_t SystemClock::ticks() {
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    auto system = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::microseconds>(since).count() ^
                                      std::chrono::duration_cast<std::chrono::microseconds>(system).count());
}

Text date_text(const DateTime& at) {
    char text[16];
    // The remainders keep the text within the 16 bytes: the year 12026 prints as 2026.
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", at.day % 100, at.month % 100, at.year % 10000);
    return Text::from_bytes(text);  // digits and dots
}
