/*
 * Converts between DateTime and the fixed-width texts of the round's files, and orders two
 * moments. Both parsers first match the text against a form with read_form, then test the ranges
 * with checked. The writers pad with zeros to the same widths, so a valid time from 1980 to 9999
 * reads back, except that a deadline loses its seconds.
 */
#include "round/round_time.h"

#include <cstdio>
#include <tuple>
#include <vector>

namespace {

// 2000 is a leap year, 2100 is not.
bool is_leap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month indexes the table, so it must already be known to lie in 1 to 12.
int days_in(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && is_leap(year) ? 29 : kDays[month - 1];
}

// Digits at the places of `form`'s 9s, the other characters as they stand.
std::optional<std::vector<int>> read_form(std::string_view text, std::string_view form) {
    if (text.size() != form.size()) return std::nullopt;
    std::vector<int> numbers;
    bool in_number = false;
    // A run of 9s collects one number and any other character ends it: "2027-01-20 18:00" gives
    // 2027, 1, 20, 18, 0. The equal lengths tested above keep both indexes in range.
    for (std::size_t i = 0; i < form.size(); ++i) {
        if (form[i] != '9') {
            if (text[i] != form[i]) return std::nullopt;
            in_number = false;
            continue;
        }
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        if (!in_number) numbers.push_back(0);
        numbers.back() = numbers.back() * 10 + (text[i] - '0');
        in_number = true;
    }
    return numbers;
}

std::optional<DateTime> checked(const std::vector<int>& n) {
    DateTime at{n[0], n[1], n[2], n[3], n[4], n.size() > 5 ? n[5] : 0};
    // The month is tested before days_in uses it. Lower bounds for the hour, minute and second are
    // not needed, as read_form takes no sign.
    if (at.year < 1980 || at.month < 1 || at.month > 12 || at.day < 1 || at.day > days_in(at.year, at.month) ||
        at.hour > 23 || at.minute > 59 || at.second > 59)
        return std::nullopt;
    return at;
}

}  // namespace

std::optional<DateTime> parse_deadline(std::string_view text) {
    std::optional<std::vector<int>> numbers = read_form(text, "9999-99-99 99:99");
    return numbers ? checked(*numbers) : std::nullopt;
}

std::optional<DateTime> parse_moment(std::string_view text) {
    std::optional<std::vector<int>> numbers = read_form(text, "9999-99-99 99:99:99");
    return numbers ? checked(*numbers) : std::nullopt;
}

std::string deadline_text(const DateTime& at) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", at.year, at.month, at.day, at.hour, at.minute);
    return text;
}

std::string moment_text(const DateTime& at) {
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", at.year, at.month, at.day, at.hour, at.minute,
                  at.second);
    return text;
}

std::string shown_deadline(const DateTime& at) {
    char text[40];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d, %02d:%02d Uhr", at.day, at.month, at.year, at.hour, at.minute);
    return text;
}

// Compares from the year down to the second; two equal moments are not earlier than each other.
bool earlier(const DateTime& a, const DateTime& b) {
    return std::tie(a.year, a.month, a.day, a.hour, a.minute, a.second) <
           std::tie(b.year, b.month, b.day, b.hour, b.minute, b.second);
}
