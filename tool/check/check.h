#pragma once
// "check": what would go wrong in the allocation run, found before it runs,
// each finding with what to do about it.
#include <ostream>

#include "tool/school/school.h"

// Exit code 1 when the run cannot place everyone (too few places for a
// grade or in all, a grade no project admits, a minimum above its maximum);
// the other findings are warnings and keep 0.
int run_check(const School& school, std::ostream& out);
