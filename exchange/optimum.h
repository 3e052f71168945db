#pragma once
// "optimum": the best possible allocation beside the present one, and on
// request stored as the allocation, in the fields and the counter the
// allocation run writes.
#include <array>
#include <istream>
#include <ostream>

#include "exchange/optimum_flow.h"
#include "exchange/school.h"

struct OptimumOptions {
    std::array<long, 3> costs = {0, 1, 3};
    bool write = false;
    bool yes = false;  // write without asking
};

OptimumInput optimum_input(const School& school, const std::array<long, 3>& costs);

int run_optimum(Drives& drives, const School& school, const OptimumOptions& options, std::ostream& out,
                std::ostream& err, std::istream& in);
