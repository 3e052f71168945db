#include "allocation/ladder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "allocation/processing_order.h"

namespace {

using Wish = std::array<int, 3>;
using Members = std::vector<std::vector<int>>;  // per project 1..P, in place order

AllocationTables make_tables(const std::vector<int>& maximums, const std::vector<Wish>& wishes) {
    std::vector<TableEntry> entries(maximums.begin(), maximums.end());
    AllocationTables tables(entries, static_cast<int>(wishes.size()));
    for (std::size_t s = 0; s < wishes.size(); ++s)
        tables.set_wishes(static_cast<int>(s) + 1, wishes[s][0], wishes[s][1], wishes[s][2]);
    return tables;
}

Members members_of(const AllocationTables& tables) {
    Members members;
    for (int p = 1; p <= tables.project_count(); ++p) {
        members.emplace_back();
        for (int place = 1; place <= tables.placed_count[p]; ++place) members.back().push_back(tables.member(p, place));
    }
    return members;
}

// -------------------------------------------------------------------------
// Each rule with a fixture in which exactly that rule places the last student.

struct RuleCase {
    const char* name;
    std::vector<int> maximums;  // projects 1..P
    std::vector<Wish> wishes;   // students 1..N
    int expected_rule;          // for the last student of the order 1..N; 0: not placed
    Members expected;
};

const RuleCase kRuleCases[] = {
    {"FirstChoiceHasRoom", {1}, {{1, 0, 0}}, 1, {{1}}},
    {"SecondChoiceHasRoom", {1, 1}, {{1, 0, 0}, {1, 2, 0}}, 2, {{1}, {2}}},
    // The first sitter's second choice is closed (maximum 0); of the two others
    // the first in place order moves and the newcomer takes over his place 2.
    {"FirstChoiceFreedByMovingASitterToHisSecond",
     {3, 2, 0},
     {{1, 3, 0}, {1, 2, 0}, {1, 2, 0}, {1, 0, 0}},
     3,
     {{1, 4, 3}, {2}, {}}},
    {"SecondChoiceFreedByMovingASitterToHisSecond", {1, 1, 1}, {{1, 0, 0}, {2, 3, 0}, {1, 2, 0}}, 4, {{1}, {3}, {2}}},
    // Candidate 3 finds nobody movable in project 4; candidate 4 does in project 2.
    {"FirstChoiceFreedByAChainOfTwoMoves",
     {2, 1, 1, 1},
     {{4, 0, 0}, {2, 3, 0}, {1, 4, 0}, {1, 2, 0}, {1, 0, 0}},
     5,
     {{3, 5}, {4}, {2}, {1}}},
    {"SecondChoiceFreedByAChainOfTwoMoves",
     {1, 1, 1, 1},
     {{1, 0, 0}, {3, 4, 0}, {2, 3, 0}, {1, 2, 0}},
     6,
     {{1}, {4}, {3}, {2}}},
    {"ThirdChoiceHasRoom", {1, 1, 1}, {{1, 0, 0}, {2, 0, 0}, {1, 2, 3}}, 7, {{1}, {2}, {3}}},
    {"FirstChoiceFreedByMovingASitterFromHisFirstToHisThird",
     {1, 1, 1},
     {{2, 0, 0}, {1, 2, 3}, {1, 0, 0}},
     8,
     {{3}, {1}, {2}}},
    {"FirstChoiceFreedByAChainEndingInAThirdChoice",
     {1, 1, 1, 1},
     {{4, 0, 0}, {4, 2, 3}, {1, 2, 0}, {1, 0, 0}},
     9,
     {{4}, {3}, {2}, {1}}},
    {"ThirdChoiceFreedByMovingASitterToHisSecond", {1, 1, 1}, {{1, 0, 0}, {3, 2, 0}, {1, 0, 3}}, 10, {{1}, {2}, {3}}},
    {"SecondChoiceFreedByMovingASecondChoiceSitterToHisThird",
     {1, 1, 1, 1},
     {{1, 0, 0}, {4, 0, 0}, {4, 2, 3}, {1, 2, 0}},
     11,
     {{1}, {4}, {3}, {2}}},
    {"SecondChoiceFreedByAChainEndingInAThirdChoice",
     {1, 1, 1, 1, 1},
     {{1, 0, 0}, {5, 0, 0}, {5, 3, 4}, {2, 3, 0}, {1, 2, 0}},
     12,
     {{1}, {5}, {4}, {3}, {2}}},
    {"NoRulePlacesHim", {1}, {{1, 0, 0}, {1, 0, 0}}, 0, {{1}}},
    {"NoFirstChoiceIsSkippedWhateverTheOthers", {5, 5}, {{0, 1, 2}}, 0, {{}, {}}},
    {"FirstChoiceAboveTheProjectCountCountsAsNone", {1, 1}, {{3, 1, 2}}, 0, {{}, {}}},
    {"SecondChoiceOutsideTheProjectsCountsAsNone", {1, 1}, {{1, 0, 0}, {1, 9, 2}}, 7, {{1}, {2}}},
    {"NegativeWishCountsAsNone", {1, 1}, {{1, 0, 0}, {1, -1, 2}}, 7, {{1}, {2}}},
    {"ClosedProjectTakesNobodyDirectly", {0, 1}, {{1, 2, 0}}, 2, {{}, {1}}},
    {"ClosedProjectTakesNobodyByAMove", {1, 0}, {{1, 2, 0}, {1, 0, 0}}, 0, {{1}, {}}},
    {"NegativeMaximumActsAsClosed", {-3, 1}, {{1, 2, 0}}, 2, {{}, {1}}},
};

void PrintTo(const RuleCase& c, std::ostream* out) {
    *out << c.name;
}

class LadderRule : public testing::TestWithParam<RuleCase> {};

TEST_P(LadderRule, PlacesTheLastStudentByItsRule) {
    const RuleCase& c = GetParam();
    AllocationTables tables = make_tables(c.maximums, c.wishes);
    int last = static_cast<int>(c.wishes.size());
    for (int s = 1; s < last; ++s) ASSERT_NE(place_student(tables, s), 0) << "student " << s << " of the fixture";
    EXPECT_EQ(place_student(tables, last), c.expected_rule);
    EXPECT_EQ(members_of(tables), c.expected);
}

std::string rule_case_name(const testing::TestParamInfo<RuleCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Ladder, LadderRule, testing::ValuesIn(kRuleCases), rule_case_name);

// The chain rules where the second project q holds more than one student:
// the moved student b leaves his place to a at the same number, and the
// search takes the candidates a, and in each q the students b, in place order.
const RuleCase kChainCases[] = {
    // Both sitters of project 2 could move on; the first does and 3 takes his place 1.
    {"FirstChoiceChainMovesTheFirstMovableInQ",
     {1, 2, 1, 1},
     {{2, 3, 0}, {2, 4, 0}, {1, 2, 0}, {1, 0, 0}},
     5,
     {{4}, {3, 2}, {1}, {}}},
    {"SecondChoiceChainMovesTheFirstMovableInQ",
     {1, 1, 2, 1, 1},
     {{1, 0, 0}, {3, 4, 0}, {3, 5, 0}, {2, 3, 0}, {1, 2, 0}},
     6,
     {{1}, {5}, {4, 3}, {2}, {}}},
    // Students 2 and 3 sit in project 2 by their second choice.
    {"FirstChoiceChainToAThirdMovesTheFirstMovableInQ",
     {1, 2, 1, 1, 1},
     {{3, 0, 0}, {3, 2, 4}, {3, 2, 5}, {1, 2, 0}, {1, 0, 0}},
     9,
     {{5}, {4, 3}, {1}, {2}, {}}},
    // Students 3 and 4 sit in project 3 by their second choice.
    {"SecondChoiceChainToAThirdMovesTheFirstMovableInQ",
     {1, 1, 2, 1, 1, 1},
     {{1, 0, 0}, {4, 0, 0}, {4, 3, 5}, {4, 3, 6}, {2, 3, 0}, {1, 2, 0}},
     12,
     {{1}, {6}, {5, 4}, {2}, {3}, {}}},
    // Candidates 3 and 4 both lead to a move; 3 comes first and 5 takes his place 1.
    {"FirstChoiceChainTriesTheCandidatesInPlaceOrder",
     {2, 1, 1, 1, 1},
     {{2, 4, 0}, {3, 5, 0}, {1, 2, 0}, {1, 3, 0}, {1, 0, 0}},
     5,
     {{5, 4}, {3}, {2}, {1}, {}}},
    {"SecondChoiceChainToAThirdTriesTheCandidatesInPlaceOrder",
     {1, 2, 1, 1, 1, 1, 1},
     {{1, 0, 0}, {5, 0, 0}, {5, 3, 6}, {5, 4, 7}, {2, 3, 0}, {2, 4, 0}, {1, 2, 0}},
     12,
     {{1}, {7, 6}, {5}, {4}, {2}, {3}, {}}},
    // Candidate 4's q holds 2, whose third choice is none; candidate 5's q holds 3, who can move.
    {"FirstChoiceChainToAThirdGoesOnToTheNextCandidate",
     {2, 1, 1, 1, 1},
     {{4, 0, 0}, {4, 2, 0}, {4, 3, 5}, {1, 2, 0}, {1, 3, 0}, {1, 0, 0}},
     9,
     {{4, 6}, {2}, {5}, {1}, {3}}},
};

INSTANTIATE_TEST_SUITE_P(Chain, LadderRule, testing::ValuesIn(kChainCases), rule_case_name);

// -------------------------------------------------------------------------
// The exchange passes, on seats given directly.

struct ExchangeCase {
    const char* name;
    std::vector<int> maximums;
    std::vector<Wish> wishes;
    std::vector<std::pair<int, int>> seats;  // student, project, in seating order
    Members after_pass_1;
    Members after_pass_2;
};

const ExchangeCase kExchangeCases[] = {
    {"SecondChoiceSittersInEachOthersFirstSwap",
     {1, 1},
     {{2, 1, 0}, {1, 2, 0}},
     {{1, 1}, {2, 2}},
     {{2}, {1}},
     {{2}, {1}}},
    // Student 2 sits in his first choice, 3 and 4 both fit: the first in place order is taken.
    {"FirstFittingPartnerInPlaceOrder",
     {1, 3},
     {{2, 1, 0}, {2, 0, 0}, {1, 2, 0}, {1, 2, 0}},
     {{1, 1}, {2, 2}, {3, 2}, {4, 2}},
     {{3}, {2, 1, 4}},
     {{3}, {2, 1, 4}}},
    {"ThirdChoiceSittersSwapInPassTwoOnly", {1, 1}, {{3, 2, 1}, {4, 1, 2}}, {{1, 1}, {2, 2}}, {{1}, {2}}, {{2}, {1}}},
    // Student 2 sits by his second choice in 1's first, but his first is project 3.
    {"NoSwapWhenThePartnerWantsAnotherProject",
     {1, 1, 1},
     {{2, 1, 0}, {3, 2, 0}, {3, 0, 0}},
     {{1, 1}, {2, 2}, {3, 3}},
     {{1}, {2}, {3}},
     {{1}, {2}, {3}}},
    // After pass 1, students 1 and 2 sit in their first choice; 3 and 4 then
    // change from their third into their second choice.
    {"BothPassesInOneRun",
     {2, 2},
     {{2, 1, 0}, {1, 2, 0}, {3, 2, 1}, {3, 1, 2}},
     {{1, 1}, {3, 1}, {2, 2}, {4, 2}},
     {{2, 3}, {1, 4}},
     {{2, 4}, {1, 3}}},
};

void PrintTo(const ExchangeCase& c, std::ostream* out) {
    *out << c.name;
}

class Exchange : public testing::TestWithParam<ExchangeCase> {};

TEST_P(Exchange, SwapsPlacesAndKeepsCounts) {
    const ExchangeCase& c = GetParam();
    std::vector<int> maximums = c.maximums;
    maximums.push_back(1);  // project P+1 for the third choices of the fixtures that name 3 or 4
    maximums.push_back(1);
    AllocationTables tables = make_tables(maximums, c.wishes);
    for (auto [student, project] : c.seats) tables.place_in(student, project);
    exchange_second_choices(tables);
    Members members = members_of(tables);
    members.resize(c.maximums.size());
    EXPECT_EQ(members, c.after_pass_1);
    exchange_third_choices(tables);
    members = members_of(tables);
    members.resize(c.maximums.size());
    EXPECT_EQ(members, c.after_pass_2);
}

INSTANTIATE_TEST_SUITE_P(Ladder, Exchange, testing::ValuesIn(kExchangeCases),
                         [](const testing::TestParamInfo<ExchangeCase>& info) { return std::string(info.param.name); });

// -------------------------------------------------------------------------
// The processing order.

TEST(ProcessingOrder, DrawsFromThePoolAndFillsTheGapWithItsLast) {
    // k = 5, 4, 3, 2, 1: r = 4, 4, 2, 1, 1; the pool goes 12345, 1235, 123, 13, 3.
    SequenceRandom random({0.7, 0.9, 0.5, 0.1, 0.3});
    std::vector<TableEntry> order = processing_order(5, random);
    EXPECT_EQ(order, (std::vector<TableEntry>{0, 4, 5, 2, 1, 3}));
}

TEST(ProcessingOrder, IsAPermutationOfTheStudents) {
    EngineRandom random;
    for (int n : {1, 2, 17, 800, 9999}) {
        std::vector<TableEntry> order = processing_order(n, random);
        std::vector<TableEntry> sorted(order.begin() + 1, order.end());
        std::sort(sorted.begin(), sorted.end());
        for (int i = 1; i <= n; ++i) ASSERT_EQ(sorted[static_cast<std::size_t>(i - 1)], i) << "n = " << n;
    }
}

// -------------------------------------------------------------------------
// Invariants over many generated data sets: small schools with few places,
// closed projects, missing and invalid wishes.

struct School {
    std::vector<int> maximums;
    std::vector<Wish> wishes;
};

School generated_school(std::mt19937& engine) {
    auto below = [&engine](int n) { return static_cast<int>(engine() % static_cast<unsigned>(n)); };
    School school;
    int projects = 1 + below(12);
    int students = 1 + below(80);
    for (int p = 0; p < projects; ++p) school.maximums.push_back(below(8) == 0 ? below(2) - 1 : 1 + below(8));
    for (int s = 0; s < students; ++s) {
        Wish wish{};
        for (int c = 0; c < 3; ++c) {
            int kind = below(20);
            if (kind == 0) continue;  // no wish
            if (kind == 1) {
                wish[c] = projects + 1 + below(3);
                continue;
            }  // outside the projects
            // Popular projects come first: a low number is more likely.
            int project = 1 + std::min(below(projects), below(projects));
            if (std::find(wish.begin(), wish.begin() + c, project) == wish.begin() + c) wish[c] = project;
        }
        school.wishes.push_back(wish);
    }
    return school;
}

// Where each student sits, 0 for nowhere; fails on a student held twice.
std::vector<int> seats_of(const AllocationTables& tables) {
    std::vector<int> seat(static_cast<std::size_t>(tables.student_count()) + 1, 0);
    for (int p = 0; p <= tables.project_count(); ++p)
        for (int place = 1; place <= tables.placed_count[p]; ++place) {
            int s = tables.member(p, place);
            EXPECT_EQ(seat[s], 0) << "student " << s << " is held twice";
            seat[s] = p;
        }
    return seat;
}

// The choice by which a student sits in a project, 0 for none.
int rank_of(const AllocationTables& tables, int student, int project) {
    for (int c = 1; c <= 3; ++c)
        if (project != 0 && tables.choice(student, c) == project) return c;
    return 0;
}

// No two students sit by choice `sits` each in the other's choice `better`.
bool exchange_left_over(const AllocationTables& t, int sits, int better) {
    std::vector<int> seat = seats_of(t);
    for (int a = 1; a <= t.student_count(); ++a)
        for (int b = 1; b <= t.student_count(); ++b) {
            int p = seat[a], q = seat[b];
            if (p != 0 && q != 0 && p != q && t.choice(a, sits) == p && t.choice(a, better) == q &&
                t.choice(b, sits) == q && t.choice(b, better) == p)
                return true;
        }
    return false;
}

TEST(LadderInvariants, HoldOverManyGeneratedSchools) {
    std::mt19937 engine(20240601u);
    EngineRandom random;
    for (int round = 0; round < 400; ++round) {
        School school = generated_school(engine);
        AllocationTables tables = make_tables(school.maximums, school.wishes);
        int n = tables.student_count();
        int placements = 0;
        std::vector<TableEntry> order = processing_order(n, random);
        for (int i = 1; i <= n; ++i) {
            std::vector<int> before = seats_of(tables);
            int rule = place_student(tables, order[i]);
            placements += rule != 0 ? 1 : 0;
            std::vector<int> after = seats_of(tables);
            for (int s = 1; s <= n; ++s) {
                if (before[s] == 0) continue;
                ASSERT_NE(after[s], 0) << "a placed student lost his place";
                int step = rank_of(tables, s, after[s]) - rank_of(tables, s, before[s]);
                ASSERT_TRUE(step == 0 || step == 1 || (step == 2 && rule == 8))
                    << "student " << s << " moved " << step << " choices down by rule " << rule;
            }
        }

        std::vector<int> seat = seats_of(tables);
        int sum = 0;
        ASSERT_EQ(tables.placed_count[0], 0);
        for (int p = 1; p <= tables.project_count(); ++p) {
            ASSERT_LE(tables.placed_count[p], std::max<int>(tables.maximum_table[p], 0)) << "project " << p;
            sum += tables.placed_count[p];
        }
        ASSERT_EQ(sum, placements);
        for (int s = 1; s <= n; ++s) {
            if (seat[s] == 0) continue;
            ASSERT_NE(tables.choice(s, 1), 0) << "a student without a first choice was placed";
            ASSERT_NE(rank_of(tables, s, seat[s]), 0) << "student " << s << " sits outside his wishes";
        }

        std::vector<TableEntry> counts = tables.placed_count;
        exchange_second_choices(tables);
        ASSERT_FALSE(exchange_left_over(tables, 2, 1));
        exchange_third_choices(tables);
        ASSERT_FALSE(exchange_left_over(tables, 3, 2));
        ASSERT_EQ(tables.placed_count, counts);
        std::vector<int> exchanged = seats_of(tables);
        for (int s = 1; s <= n; ++s) {
            ASSERT_EQ(exchanged[s] != 0, seat[s] != 0);
            if (exchanged[s] != 0) {
                ASSERT_NE(rank_of(tables, s, exchanged[s]), 0);
            }
        }
    }
}

TEST(LadderInvariants, EverybodyGetsHisFirstChoiceWhereThereIsRoomForAll) {
    std::mt19937 engine(7u);
    EngineRandom random;
    for (int round = 0; round < 100; ++round) {
        School school = generated_school(engine);
        std::vector<int> first_choosers(school.maximums.size() + 4, 0);  // wishes reach P + 3
        for (const Wish& wish : school.wishes) ++first_choosers[static_cast<std::size_t>(wish[0])];
        for (std::size_t p = 0; p < school.maximums.size(); ++p) school.maximums[p] = first_choosers[p + 1];
        AllocationTables tables = make_tables(school.maximums, school.wishes);
        std::vector<TableEntry> order = processing_order(tables.student_count(), random);
        for (int i = 1; i <= tables.student_count(); ++i) place_student(tables, order[i]);
        std::vector<int> seat = seats_of(tables);
        for (int s = 1; s <= tables.student_count(); ++s) ASSERT_EQ(seat[s], tables.choice(s, 1)) << "student " << s;
    }
}

}  // namespace
