#pragma once
// "optimum": the best possible allocation beside the present one, and on
// request stored as the allocation, in the fields and the counter the
// allocation run writes.
#include <array>
#include <istream>
#include <ostream>

#include "files/clock.h"
#include "tool/school/school.h"

struct OptimumOptions {
    // For a first, second and third choice, and for a place outside the wishes.
    std::array<long, 4> costs = {0, 1, 3, 5};
    bool minimums = false;       // only projects that reach their minimum take place
    double time_limit = 10;      // seconds, for the search with minimums
    bool free_all = false;       // re-place the students placed by hand too
    bool only_unplaced = false;  // every placed student stays; only the others are placed
    bool write = false;
    bool yes = false;  // write without asking
    DateTime at;       // when the command runs, for the step it writes
};

int run_optimum(Drives& drives, const School& school, const OptimumOptions& options, std::ostream& out,
                std::ostream& err, std::istream& in);
