#pragma once
// The best possible allocation on plain tables, found exactly as a min-cost
// flow: each student in at most one of his three wishes, no project above its
// maximum, first as many students placed as can be, then the least sum of
// the rank costs. The same tables always give the same allocation.
#include <array>
#include <optional>
#include <vector>

struct OptimumInput {
    std::vector<int> maximums;               // projects 1..P at index p - 1; 0 or less: nobody
    std::vector<std::array<int, 3>> wishes;  // students 1..N at index s - 1; 0: no wish
    std::array<long, 3> costs = {0, 1, 3};   // for a first, second and third choice
    // Empty, or per project the students it must have at least.
    std::vector<int> lowest = {};
};

struct OptimumResult {
    std::vector<int> project_of;  // per student, 0 for none
    int placed = 0;
    long cost = 0;
};

// A place a student can have: one of his wishes, in a project with places.
struct WishPlace {
    int student;  // index s - 1
    int project;
    int choice;  // 0, 1, 2 for a first, second and third choice
};

// A student without a first choice has no wishes and stays unplaced, as in
// the allocation run; a wish outside 1..P counts as none; a project wished
// twice counts as the better choice. In the order of the students.
std::vector<WishPlace> wish_places(const OptimumInput& input);

// What every placement earns: more than any choice of ranks can cost, so
// that as many as can be are placed first and only then the ranks count.
long long placement_bonus(const OptimumInput& input);

// With `lowest` set and no allocation
// reaching it, nothing is returned.
std::optional<OptimumResult> optimum_allocation_within(const OptimumInput& input);
// Without `lowest`, there is always an allocation.
OptimumResult optimum_allocation(const OptimumInput& input);
