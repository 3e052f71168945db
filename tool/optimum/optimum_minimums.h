#pragma once
// The best allocation a school can run: a project takes place only with at
// least its minimum of students, and which ones take place is a yes/no
// choice per project, so this is a mixed-integer programme (CBC), started
// from the min-cost flow. Among the choices it places as many students as
// possible within their wishes, then it has the least sum of rank costs.
#include <vector>

#include "tool/optimum/optimum_flow.h"

struct MinimumsResult {
    OptimumResult allocation;
    std::vector<bool> takes_place;  // project p at index p - 1: it has students
    bool proven_optimal = false;
    // How far the allocation may be from the optimum: (found - bound) / found,
    // of the loss that counts every student left unplaced above all rank costs.
    double gap = 0;
    double seconds = 0;
};

// `minimums` per project; a minimum of 0 or 1 leaves the project no choice
// to make (it takes place with whoever comes), one above the maximum
// cancels it. The search ends after `time_limit_seconds` at the latest.
MinimumsResult optimum_with_minimums(const OptimumInput& input, const std::vector<int>& minimums,
                                     double time_limit_seconds);
