#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "exhaustive_search.h"
#include "tool/optimum/optimum_minimums.h"

namespace {

// A clock that stands still until it has been asked `expires_at` times and
// is then far past any limit.
class ExpiringClock : public SearchClock {
  public:
    explicit ExpiringClock(int expires_at) : expires_at_(expires_at) {}
    double seconds() override { return ++calls_ >= expires_at_ ? 1e9 : 0; }

  private:
    int calls_ = 0, expires_at_;
};

constexpr double kLimit = 1;

// The loss the search weighs: every student left unplaced above all rank costs.
long long loss_of(const OptimumInput& input, const Score& score) {
    std::vector<bool> placeable(input.wishes.size(), false);
    for (const WishPlace& place : wish_places(input)) placeable[static_cast<std::size_t>(place.student)] = true;
    long long count = std::count(placeable.begin(), placeable.end(), true);
    return placement_bonus(input) * (count - score.placed) + score.cost;
}

// High minimums, so that the flow leaves many projects below theirs.
std::vector<int> random_minimums(std::mt19937& engine, const OptimumInput& school) {
    std::vector<int> minimums;
    for (int maximum : school.maximums)
        minimums.push_back(std::uniform_int_distribution<int>(maximum / 2, maximum)(engine));
    return minimums;
}

TEST(OptimumTimeLimit, AtTheLimitTheSearchEndsWithAValidAllocationNoWorseThanItsStartAndATrueGap) {
    std::mt19937 engine(20270103u);
    int stopped_short = 0, improved_before_the_limit = 0;
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        OptimumInput school = random_school(engine, 10, 40);
        std::vector<int> minimums = random_minimums(engine, school);
        long long optimum = loss_of(school, search_every_choice(school, minimums));

        long long start = -1;
        double last_gap = std::numeric_limits<double>::infinity();
        for (int expires_at = 1;; ++expires_at) {
            SCOPED_TRACE("clock expires at call " + std::to_string(expires_at));
            ExpiringClock clock(expires_at);
            MinimumsResult result = optimum_with_minimums(school, minimums, kLimit, clock);
            expect_a_school_can_run_it(school, minimums, result);
            // A flow after every time the clock said there was time, and
            // two besides: the first bound and the starting allocation.
            EXPECT_LE(result.steps, expires_at + 2);
            long long found = loss_of(school, {result.allocation.placed, result.allocation.cost});
            if (start < 0) start = found;
            EXPECT_LE(found, start);
            EXPECT_GE(found, optimum);
            // The gap stated holds against the true optimum, and it only shrinks with time.
            if (std::isfinite(result.gap)) {
                EXPECT_LE(static_cast<double>(found - optimum), result.gap * static_cast<double>(optimum) + 1e-9);
            }
            EXPECT_LE(result.gap, last_gap + 1e-12);
            last_gap = result.gap;
            if (result.proven_optimal) {
                EXPECT_EQ(result.gap, 0);
                EXPECT_EQ(found, optimum);
                break;
            }
            ++stopped_short;
            improved_before_the_limit += found < start;
            ASSERT_LT(expires_at, 1000) << "the search does not end";
        }
    }
    EXPECT_GT(stopped_short, 20);
    EXPECT_GT(improved_before_the_limit, 5);
}

TEST(OptimumTimeLimit, WithoutALimitReachedTheSameTablesGiveTheSameAllocation) {
    std::mt19937 engine(19900305u);
    OptimumInput school = random_school(engine, 8, 32);
    std::vector<int> minimums = random_minimums(engine, school);
    ExpiringClock never(1 << 30);
    MinimumsResult first = optimum_with_minimums(school, minimums, kLimit, never);
    MinimumsResult again = optimum_with_minimums(school, minimums, kLimit);
    EXPECT_TRUE(first.proven_optimal);
    EXPECT_EQ(first.allocation.project_of, again.allocation.project_of);
}

}  // namespace
