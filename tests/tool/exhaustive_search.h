#pragma once
// The optimum checked against searches that try everything, on schools
// small enough for that, and the rules every allocation it gives keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "tool/optimum/optimum_minimums.h"

// How good an allocation is: more placed first, then less cost.
struct Score {
    int placed = -1;
    long cost = 0;
    bool operator==(const Score&) const = default;
};

inline bool better(const Score& a, const Score& b) {
    return a.placed > b.placed || (a.placed == b.placed && a.cost < b.cost);
}

// The best over every yes/no choice of the projects with a minimum above 1:
// the open ones must hold their minimum, the others nobody.
inline Score search_every_choice(const OptimumInput& input, const std::vector<int>& minimums) {
    std::vector<std::size_t> choosable;
    for (std::size_t p = 0; p < minimums.size(); ++p)
        if (minimums[p] > 1) choosable.push_back(p);
    Score best;
    for (unsigned mask = 0; mask < (1u << choosable.size()); ++mask) {
        OptimumInput bounded = input;
        bounded.lowest.assign(input.maximums.size(), 0);
        for (std::size_t i = 0; i < choosable.size(); ++i) {
            if (mask & (1u << i))
                bounded.lowest[choosable[i]] = minimums[choosable[i]];
            else
                bounded.maximums[choosable[i]] = 0;
        }
        std::optional<OptimumResult> result = optimum_allocation_within(bounded);
        if (result && better({result->placed, result->cost}, best)) best = {result->placed, result->cost};
    }
    return best;
}

// The best over every placement of every student (nowhere or one of his
// wishes), for schools of a handful: each project empty or between its
// minimum and its maximum.
inline Score search_every_placement(const OptimumInput& input, const std::vector<int>& minimums) {
    const std::size_t students = input.wishes.size(), projects = input.maximums.size();
    std::vector<int> choice(students, 0);  // 0 nowhere, 1..3 the wish
    Score best;
    for (;;) {
        std::vector<int> members(projects, 0);
        Score score{0, 0};
        bool valid = true;
        for (std::size_t s = 0; s < students && valid; ++s) {
            if (choice[s] == 0) continue;
            const auto& wish = input.wishes[s];
            int p = wish[static_cast<std::size_t>(choice[s] - 1)];
            bool better_before = false;
            for (int c = 0; c < choice[s] - 1; ++c)
                better_before = better_before || wish[static_cast<std::size_t>(c)] == p;
            valid = wish[0] >= 1 && p >= 1 && p <= static_cast<int>(projects) && !better_before;
            if (!valid) break;
            ++members[static_cast<std::size_t>(p - 1)];
            ++score.placed;
            score.cost += input.costs[static_cast<std::size_t>(choice[s] - 1)];
        }
        for (std::size_t p = 0; p < projects && valid; ++p)
            valid = members[p] <= std::max(0, input.maximums[p]) && (members[p] == 0 || members[p] >= minimums[p]);
        if (valid && better(score, best)) best = score;
        std::size_t s = 0;
        while (s < students && choice[s] == 3) choice[s++] = 0;
        if (s == students) return best;
        ++choice[s];
    }
}

// The result keeps every rule: students only in their wishes, every project
// that takes place between its minimum and maximum, the others empty.
inline void expect_a_school_can_run_it(const OptimumInput& input, const std::vector<int>& minimums,
                                       const MinimumsResult& result) {
    std::vector<int> members(input.maximums.size(), 0);
    long cost = 0;
    int placed = 0;
    for (std::size_t s = 0; s < input.wishes.size(); ++s) {
        int p = result.allocation.project_of[s];
        if (p == 0) continue;
        const auto& wish = input.wishes[s];
        auto at = std::find(wish.begin(), wish.end(), p);
        ASSERT_NE(at, wish.end()) << "student " << s + 1 << " outside his wishes";
        cost += input.costs[static_cast<std::size_t>(at - wish.begin())];
        ++placed;
        ++members[static_cast<std::size_t>(p - 1)];
    }
    EXPECT_EQ(placed, result.allocation.placed);
    EXPECT_EQ(cost, result.allocation.cost);
    for (std::size_t p = 0; p < input.maximums.size(); ++p) {
        EXPECT_LE(members[p], std::max(0, input.maximums[p])) << "project " << p + 1;
        EXPECT_EQ(result.takes_place[p], members[p] > 0) << "project " << p + 1;
        if (result.takes_place[p]) {
            EXPECT_GE(members[p], minimums[p]) << "project " << p + 1;
        }
    }
}

inline OptimumInput random_school(std::mt19937& engine, int most_projects, int most_students) {
    OptimumInput school;
    int projects = std::uniform_int_distribution<int>(1, most_projects)(engine);
    int students = std::uniform_int_distribution<int>(1, most_students)(engine);
    for (int p = 0; p < projects; ++p) school.maximums.push_back(std::uniform_int_distribution<int>(0, 5)(engine));
    std::geometric_distribution<int> favourite(0.35);
    for (int s = 0; s < students; ++s) {
        std::array<int, 3> wish{};
        for (int& w : wish) w = std::min(projects, favourite(engine) + 1) * (engine() % 10 != 0);
        school.wishes.push_back(wish);
    }
    school.costs = {0, std::uniform_int_distribution<long>(0, 3)(engine),
                    std::uniform_int_distribution<long>(3, 6)(engine)};
    return school;
}
