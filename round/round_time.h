#pragma once
// Times of a wish round as its files and commands write them: the deadline
// "YYYY-MM-DD HH:MM" and a moment of the log "YYYY-MM-DD HH:MM:SS", both in
// the PC's local time as its clock gives it.
#include <optional>
#include <string>
#include <string_view>

#include "files/clock.h"

// "2027-01-20 18:00"; none for another form or a date that does not exist.
std::optional<DateTime> parse_deadline(std::string_view text);
std::string deadline_text(const DateTime& at);
// "2027-01-20 18:00:05"; none for another form.
std::optional<DateTime> parse_moment(std::string_view text);
std::string moment_text(const DateTime& at);
// "20.01.2027, 18:00 Uhr", for people.
std::string shown_deadline(const DateTime& at);

bool earlier(const DateTime& a, const DateTime& b);
