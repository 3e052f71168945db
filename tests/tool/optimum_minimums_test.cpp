/*
 * Checks the optimum that respects project minimums, first by comparing the solver with exhaustive
 * searches and the plain flow, then by running the command line tool on small written schools.
 * Solver tests pass an OptimumInput straight in. Tool tests write projects and students through a
 * Harness, run the tool, and check its output, exit code or fixed-width records. The dozen
 * students feed both paths, so the search can vouch for the figures the tool must print. The
 * OptimumKept tests deal with students already placed outside their wishes, who keep their places
 * unless --free-all is given.
 */
#include "tool/optimum/optimum_minimums.h"

#include <gtest/gtest.h>

#include <random>

#include "exhaustive_search.h"
#include "support/menu_keys.h"
#include "tool_steps.h"

namespace {

// Handed to each direct solver call. The tests that use it compare exact optima, and two of them
// require proven_optimal, so the limit must be generous enough for the search to finish on these
// small schools.
constexpr double kTimeLimit = 10;

TEST(OptimumMinimums, RandomSmallSchoolsMatchTheSearchOverEveryYesNoChoice) {
    // The seed is fixed so that a failing round can be run again and the two counters at the end
    // do not vary from run to run.
    std::mt19937 engine(20260305u);
    int cancelling = 0, filling = 0;  // rounds where a project below its minimum in the flow is cancelled, or filled
    for (int round = 0; round < 120; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        OptimumInput school = random_school(engine, 5, 14);
        std::vector<int> minimums;
        // The range runs from 0 to one above the maximum, so both ends are covered: a maximum of 3
        // gives minimums 0 to 4, where 0 asks for nothing and 4 can never be reached.
        for (int maximum : school.maximums)
            minimums.push_back(std::uniform_int_distribution<int>(0, maximum + 1)(engine));
        MinimumsResult result = optimum_with_minimums(school, minimums, kTimeLimit);
        ASSERT_TRUE(result.proven_optimal);
        EXPECT_EQ(result.gap, 0);
        expect_a_school_can_run_it(school, minimums, result);
        // Only the number placed and the cost are compared with the search. Several allocations
        // can share the best score, so comparing project_of itself would fail on a harmless tie.
        Score found{result.allocation.placed, result.allocation.cost};
        EXPECT_EQ(found, search_every_choice(school, minimums));
        // A handful of students: every placement of every student, the flow not used at all.
        if (school.wishes.size() <= 6) {
            EXPECT_EQ(found, search_every_placement(school, minimums));
        }
        OptimumResult flow = optimum_allocation(school);
        // Projects are numbered from 1 in project_of but from 0 in minimums, hence the p + 1 in
        // the count. A project that the flow gives 2 students against a minimum of 3 counts as
        // cancelling if it ends with 0 and as filling if it ends with 3 or more. Projects the flow
        // leaves empty, or already at their minimum, are not counted.
        for (std::size_t p = 0; p < minimums.size(); ++p) {
            auto count = [p](const std::vector<int>& project_of) {
                return std::count(project_of.begin(), project_of.end(), static_cast<int>(p) + 1);
            };
            long before = count(flow.project_of), after = count(result.allocation.project_of);
            if (before > 0 && before < minimums[p]) {
                cancelling += after == 0;
                filling += after >= minimums[p];
            }
        }
    }
    // Guards the test itself: if the generated schools stopped producing projects below their
    // minimum, the comparisons above would still pass but prove little. At least 11 of each
    // outcome must turn up over the 120 rounds.
    EXPECT_GT(cancelling, 10);
    EXPECT_GT(filling, 10);
}

// A minimum of one binds nothing, because a project with a single member already meets it and an
// empty one is simply not held. The solver must therefore reach the same number placed and the
// same cost as the flow.
TEST(OptimumMinimums, WithEveryMinimumOneItIsTheFlowOptimum) {
    std::mt19937 engine(19900305u);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        OptimumInput school = random_school(engine, 8, 30);
        std::vector<int> ones(school.maximums.size(), 1);
        MinimumsResult result = optimum_with_minimums(school, ones, kTimeLimit);
        OptimumResult flow = optimum_allocation(school);
        EXPECT_TRUE(result.proven_optimal);
        EXPECT_EQ(result.allocation.placed, flow.placed);
        EXPECT_EQ(result.allocation.cost, flow.cost);
        // This asks for more than equal figures: the projects that take place must be the very
        // ones the flow gives members. A tie settled with a different set of projects would fail
        // here.
        for (std::size_t p = 0; p < school.maximums.size(); ++p)
            EXPECT_EQ(result.takes_place[p],
                      std::count(flow.project_of.begin(), flow.project_of.end(), static_cast<int>(p) + 1) > 0);
    }
}

TEST(OptimumMinimums, AMinimumAboveTheMaximumCancelsTheProject) {
    // Both students wish project 1 first and project 2 second. Project 1 holds at most 3 but needs
    // 4, so it cannot run, and both move to project 2, whose two places are just enough.
    OptimumInput school{{3, 2}, {{1, 2, 0}, {1, 2, 0}}};
    MinimumsResult result = optimum_with_minimums(school, {4, 1}, kTimeLimit);
    EXPECT_EQ(result.takes_place, (std::vector<bool>{false, true}));
    EXPECT_EQ(result.allocation.project_of, (std::vector<int>{2, 2}));
}

}  // namespace

// A dozen students in four projects of four places. In the flow Theater and
// Zirkus are full, Chor has its two first choices and Schach its three; only
// those three wish Schach at all.
struct DozenSchool {
    // Only these two minimums differ between the cases; Theater and Zirkus keep a minimum of 1.
    int chor_minimum, schach_minimum;
};

// First wishes fall 4, 3, 2 and 3 on projects 1 to 4, so everyone fits into a first choice while
// no minimum interferes. Zirkus then has one place left and Chor two, which is the room that the
// three Schach students have to be fitted into.
std::vector<StudentRow> dozen_students() {
    std::vector<StudentRow> rows;
    const char* names[] = {"Adler", "Berger", "Clausen", "Dietz", "Eder",  "Fink",
                           "Graf",  "Huber",  "Ilg",     "Jung",  "Kraus", "Lang"};
    for (int s = 0; s < 12; ++s) {
        std::array<int, 3> wish = s < 4   ? std::array{1, 2, 3}
                                  : s < 7 ? std::array{2, 1, 3}
                                  : s < 9 ? std::array{3, 1, 2}
                                          : std::array{4, 3, 2};
        rows.push_back({names[s], "Kim", "7a", wish[0], wish[1], wish[2]});
    }
    return rows;
}

// The last two numbers of a project are its minimum and maximum. The students are written without
// a stored project, so nobody counts as placed by hand and the tool may move all twelve.
void write_dozen_school(Harness& h, const DozenSchool& school) {
    h.projects({{"Theater", "Frau Abel", 5, 13, 1, 4},
                {"Zirkus", "Herr Bohm", 5, 13, 1, 4},
                {"Chor", "Frau Cramer", 5, 13, school.chor_minimum, 4},
                {"Schach", "Herr Dorn", 5, 13, school.schach_minimum, 4}});
    h.students(dozen_students());
}

// The same school for the solver and the search, without minimums. The maximums repeat those of
// write_dozen_school and must be changed together with them, or the search would vouch for a
// different school.
OptimumInput dozen_input() {
    OptimumInput input;
    input.maximums = {4, 4, 4, 4};
    for (const StudentRow& row : dozen_students()) input.wishes.push_back({row.wish1, row.wish2, row.wish3});
    return input;
}

const std::string kDozenHead =
    "Von 12 Schülerinnen und Schülern kamen\n"
    "                              Zuteilung         Optimum\n";
// Both cases can share this ending because both place all 12 at cost 5, by different routes: five
// second choices (5 x 1), or two second and one third (2 x 1 + 3). Nothing is stored yet, so the
// left column shows 12 unplaced and cost 0.
const std::string kDozenFoot =
    "ohne passenden Wunsch          0 (  0 %)        0 (  0 %)\n"
    "noch nicht verteilt           12 (100 %)        0 (  0 %)\n"
    "Rangkosten (0, 1, 3, 5)        0               5\n"
    "Beide Spalten zählen gleich: je 5 außerhalb der Wünsche, Unverteilte nur in ihrer Zeile.\n"
    "Von Hand zugeteilt und so behalten: 0 Schülerinnen und Schüler, 0 außerhalb der Wünsche und 0 in Projekten "
    "über ihrem Maximum (--free-all verteilt auch diese neu).\n"
    "\n"
    "Mit Minimum: die Zuteilung ist bewiesen optimal.\n"
    "\n"
    "Abgesagte Projekte, mit den Schülerinnen und Schülern, die sie ohne Minimum hätten:\n"
    "  Nr  Thema                                               Minimum  Zuteilung   hätten\n";

TEST(OptimumMinimums, ADozenStudentsAProjectBelowItsMinimumIsFilledOrCancelledAsTheSearchFinds) {
    struct Case {
        const char* name;
        DozenSchool school;
        std::string out;
    };
    // Both splits of the ranks cost 5 and fill Chor to 4, so the expected text also pins down
    // which of the equal optima the tool prints. In the first case the Schach students take three
    // Chor places; one Chor student moves to Theater and one Theater student to Zirkus, which
    // makes five second choices. In the second, two go to Chor and Lang takes the free place in
    // Zirkus.
    std::vector<Case> cases = {
        // Keeping Schach would fill Chor with two third choices (cost 6);
        // cancelling it fills Chor with Schach's second choices (cost 5).
        {"Chor below its minimum of 4 is filled, and Schach gives way for it",
         {4, 3},
         kDozenHead +
             "in die Erstwahl                0 (  0 %)        7 ( 58 %)\n"
             "in die Zweitwahl               0 (  0 %)        5 ( 42 %)\n"
             "in die Drittwahl               0 (  0 %)        0 (  0 %)\n" +
             kDozenFoot +
             "   4  Schach                                                    3          0        3\n"
             "        Jung, Kim (7a): nun 3 Chor (Zweitwahl)\n"
             "        Kraus, Kim (7a): nun 3 Chor (Zweitwahl)\n"
             "        Lang, Kim (7a): nun 3 Chor (Zweitwahl)\n"},
        {"Schach below its minimum of 4 is cancelled: only three wish it",
         {2, 4},
         kDozenHead +
             "in die Erstwahl                0 (  0 %)        9 ( 75 %)\n"
             "in die Zweitwahl               0 (  0 %)        2 ( 17 %)\n"
             "in die Drittwahl               0 (  0 %)        1 (  8 %)\n" +
             kDozenFoot +
             "   4  Schach                                                    4          0        3\n"
             "        Jung, Kim (7a): nun 3 Chor (Zweitwahl)\n"
             "        Kraus, Kim (7a): nun 3 Chor (Zweitwahl)\n"
             "        Lang, Kim (7a): nun 2 Zirkus (Drittwahl)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without minimums both Chor and Schach have their first choices only.
        OptimumResult flow = optimum_allocation(dozen_input());
        // All twelve sit in their first choice at cost 0, so this optimum is unique and can be
        // compared student by student. The figures in the expected texts rest on this starting
        // point, hence ASSERT.
        ASSERT_EQ(flow.project_of, (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 3, 3, 4, 4, 4}));
        Score searched = search_every_choice(dozen_input(), {1, 1, c.school.chor_minimum, c.school.schach_minimum});
        ASSERT_EQ(searched, (Score{12, 5}));

        Harness h;
        write_dozen_school(h, c.school);
        ToolRun run = run_tool(h, {"optimum", "--minimums"});
        EXPECT_EQ(run.code, 0) << run.err;
        // The whole output is compared, so spacing, row order and the members listed under a
        // cancelled project all count.
        EXPECT_EQ(run.out, location_line(h) + c.out);
    }
}

TEST(OptimumMinimums, WriteStoresTheAllocationWithTheCancelledProjectEmpty) {
    Harness h;
    write_dozen_school(h, {2, 4});
    ToolRun run = run_tool(h, {"optimum", "--minimums", "--write", "--yes"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("Das Optimum ist als Zuteilung gespeichert: 12 Schülerinnen und Schüler zugeteilt."),
              std::string::npos);
    std::vector<int> stored;
    // The stored project is the three characters at offset 60 of a student record. An unplaced
    // student has blanks there, on which stoi throws, so this loop also relies on all twelve being
    // placed.
    for (int s = 1; s <= 12; ++s) stored.push_back(std::stoi(h.student_record(s).substr(60, 3)));
    std::vector<int> members(5, 0);
    for (int p : stored) ++members[static_cast<std::size_t>(p)];
    // Slot 0 would collect students stored with project 0. Theater keeps its 4, Zirkus has 3 and
    // Lang, Chor has 2 and two from Schach, and Schach is empty.
    EXPECT_EQ(members, (std::vector<int>{0, 4, 4, 4, 0}));
    // A project record carries its member count in the three characters at offset 100. It must
    // agree with the student records, and the cancelled project gets a written 0.
    for (int p = 1; p <= 4; ++p) EXPECT_EQ(h.project_record(p).substr(100, 3), p == 4 ? "  0" : "  4") << p;
    EXPECT_EQ(h.file(kCountersFile).substr(12, 4), "  12");
    // Read back, the stored allocation is the optimum's.
    ToolRun again = run_tool(h, {"optimum", "--minimums"});
    EXPECT_NE(again.out.find("Rangkosten (0, 1, 3, 5)        5               5\n"), std::string::npos) << again.out;
}

TEST(OptimumMinimums, AFailedWriteLeavesEveryFileAsItWas) {
    Harness h;
    write_dozen_school(h, {2, 4});
    // Taken after the school is written and before the run, so any difference later comes from the
    // failed write alone.
    std::string before = data_files(h);
    h.faults().arm(FileOp::Write, "SCHUELER.DAT", dos::kWriteProtected);
    ToolRun run = run_tool(h, {"optimum", "--minimums", "--write", "--yes"});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("Es wurde nichts geschrieben; die Daten sind wie vorher."), std::string::npos) << run.err;
    EXPECT_EQ(data_files(h), before);
}

// Adler and Dietz were placed by hand outside their wishes (Dietz has none):
// Adler in Chor, Dietz in Zirkus. Berger and Clausen are not placed yet.
void write_hand_placed_school(Harness& h, int chor_minimum = 1) {
    // Each project has two places. In the student rows a wish of 0 means none, and the seventh
    // value is the project already stored; without it the student is not placed.
    h.projects({{"Theater", "Frau Abel", 5, 13, 1, 2},
                {"Zirkus", "Herr Bohm", 5, 13, 1, 2},
                {"Chor", "Frau Cramer", 5, 13, chor_minimum, 2}});
    h.students({{"Adler", "Anna", "7a", 1, 2, 0, 3},
                {"Berger", "Ben", "7b", 3, 1, 0},
                {"Clausen", "Carl", "8a", 3, 2, 0},
                {"Dietz", "Dora", "8b", 0, 0, 0, 2}});
}

// The fields stay text because an unplaced student has blanks, which a number could not show. The
// loop covers exactly the four students of the hand-placed school.
std::vector<std::string> allocated_fields(const Harness& h) {
    std::vector<std::string> fields;
    for (int s = 1; s <= 4; ++s) fields.push_back(h.student_record(s).substr(60, 3));
    return fields;
}

TEST(OptimumKept, StudentsPlacedOutsideTheirWishesStayAndTheirPlacesCountAgainstTheMaximum) {
    Harness h;
    write_hand_placed_school(h);
    // Costs before the run are 2 x 5 = 10 for the two kept students. Afterwards one first choice
    // adds 0 and one second choice adds 1, which gives 11.
    ToolRun run = run_tool(h, {"optimum", "--write", "--yes"});
    ASSERT_EQ(run.code, 0) << run.err;
    // Chor has one place left beside Adler: Berger or Clausen gets it, the other his second choice.
    EXPECT_NE(run.out.find("in die Erstwahl                0 (  0 %)        1 ( 25 %)\n"
                           "in die Zweitwahl               0 (  0 %)        1 ( 25 %)\n"
                           "in die Drittwahl               0 (  0 %)        0 (  0 %)\n"
                           "ohne passenden Wunsch          2 ( 50 %)        2 ( 50 %)\n"
                           "noch nicht verteilt            2 ( 50 %)        0 (  0 %)\n"
                           "Rangkosten (0, 1, 3, 5)       10              11\n"
                           "Beide Spalten zählen gleich: je 5 außerhalb der Wünsche, Unverteilte nur in ihrer Zeile.\n"
                           "Von Hand zugeteilt und so behalten: 2 Schülerinnen und Schüler, 2 außerhalb der "
                           "Wünsche und 0 in Projekten über ihrem Maximum (--free-all verteilt auch diese neu).\n"),
              std::string::npos)
        << run.out;
    std::vector<std::string> fields = allocated_fields(h);
    EXPECT_EQ(fields[0], "  3");
    EXPECT_EQ(fields[3], "  2");
    // Two optima cost the same. Either Berger gets Chor and Clausen joins Dietz in Zirkus, or
    // Clausen gets Chor and Berger goes to Theater; the test accepts both.
    EXPECT_TRUE((fields[1] == "  3" && fields[2] == "  2") || (fields[1] == "  1" && fields[2] == "  3"))
        << fields[1] << fields[2];
    // The kept students are part of the stored counts: Chor's 2 include Adler, and the 4 placed
    // include Adler and Dietz.
    EXPECT_EQ(h.project_record(3).substr(100, 3), "  2");
    EXPECT_EQ(h.file(kCountersFile).substr(12, 4), "   4");
}

TEST(OptimumKept, FreeAllPlacesEveryoneAnew) {
    Harness h;
    write_hand_placed_school(h);
    // With nobody kept, Adler leaves Chor for Theater, which frees both Chor places for Berger and
    // Clausen. Three first choices cost 0, and the unplaced Dietz adds nothing to the costs. The
    // left column still describes the stored state with its two places outside the wishes.
    ToolRun run = run_tool(h, {"optimum", "--free-all", "--write", "--yes"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("in die Erstwahl                0 (  0 %)        3 ( 75 %)\n"
                           "in die Zweitwahl               0 (  0 %)        0 (  0 %)\n"
                           "in die Drittwahl               0 (  0 %)        0 (  0 %)\n"
                           "ohne passenden Wunsch          2 ( 50 %)        0 (  0 %)\n"
                           "noch nicht verteilt            2 ( 50 %)        1 ( 25 %)\n"
                           "Rangkosten (0, 1, 3, 5)       10               0\n"
                           "Beide Spalten zählen gleich: je 5 außerhalb der Wünsche, Unverteilte nur in ihrer Zeile.\n"
                           "Behalten: niemand (--free-all); von Hand zugeteilt waren 2 außerhalb der Wünsche "
                           "und 0 in Projekten über ihrem Maximum.\n"),
              std::string::npos)
        << run.out;
    // Dietz has no wishes and so no place.
    EXPECT_EQ(allocated_fields(h), (std::vector<std::string>{"  1", "  3", "  3", "   "}));
    EXPECT_EQ(h.file(kCountersFile).substr(12, 4), "   3");
}

TEST(OptimumKept, TheFourthCostWeighsAPlaceOutsideTheWishesInBothColumns) {
    struct Case {
        const char* costs;
        const char* line;
        const char* outside;
    };
    // With two kept students outside their wishes and one second choice, the right column is twice
    // the fourth cost plus the second: 2 x 9 + 1 = 19, or 2 x 0 + 2 = 2. Three costs leave the
    // fourth at 5.
    for (const Case& c : {Case{"0,1,3", "Rangkosten (0, 1, 3, 5)       10              11\n", "je 5 "},
                          Case{"0,1,3,9", "Rangkosten (0, 1, 3, 9)       18              19\n", "je 9 "},
                          Case{"0,2,3,0", "Rangkosten (0, 2, 3, 0)        0               2\n", "je 0 "}}) {
        SCOPED_TRACE(c.costs);
        Harness h;
        write_hand_placed_school(h);
        ToolRun run = run_tool(h, {"optimum", "--costs", c.costs});
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_NE(run.out.find(c.line), std::string::npos) << run.out;
        EXPECT_NE(run.out.find(std::string("Beide Spalten zählen gleich: ") + c.outside), std::string::npos);
    }
}

TEST(OptimumKept, AProjectHoldingAHandPlacementTakesPlaceBelowItsMinimum) {
    Harness h;
    // A minimum of 3 is above Chor's maximum of 2 and would normally cancel it. Adler's kept place
    // holds it open, and one of Berger and Clausen joins him, so it runs with 2.
    write_hand_placed_school(h, 3);
    ToolRun run = run_tool(h, {"optimum", "--minimums"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("\nFinden unter ihrem Minimum statt, weil dort jemand von Hand zugeteilt ist:\n"
                           "  Nr  Thema                                               Minimum  Zuteilung  Optimum\n"
                           "   3  Chor                                                      3          1        2\n"),
              std::string::npos)
        << run.out;
}

TEST(OptimumKept, AProjectHeldOnlyByAHandPlacementIsNotCancelled) {
    Harness h;
    h.projects({{"Theater", "Frau Abel", 5, 13, 1, 2},
                {"Zirkus", "Herr Bohm", 5, 13, 2, 3},
                {"Chor", "Frau Cramer", 5, 13, 1, 2}});
    // Adler is stored in his own first choice, so only Dietz counts as placed by hand. Nobody
    // wishes Zirkus, so it stays at Dietz alone, and it must be listed as held below its minimum
    // of 2 instead of as cancelled.
    h.students({{"Adler", "Anna", "7a", 1, 0, 0, 1},
                {"Berger", "Ben", "7b", 3, 1, 0},
                {"Clausen", "Carl", "8a", 3, 1, 0},
                {"Dietz", "Dora", "8b", 1, 3, 0, 2}});
    ToolRun run = run_tool(h, {"optimum", "--minimums"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out.find("Abgesagte Projekte"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nFinden unter ihrem Minimum statt, weil dort jemand von Hand zugeteilt ist:\n"
                           "  Nr  Thema                                               Minimum  Zuteilung  Optimum\n"
                           "   2  Zirkus                                                    2          1        1\n"),
              std::string::npos)
        << run.out;
}

TEST(OptimumKept, WrongOptionsAreACommandLineError) {
    // Too many costs, a limit of zero and a limit that is no number must all end with code 2,
    // unlike the code 1 of a failed write. The first list names its type because the loop takes
    // its element type from it; the bare lists after it are converted.
    for (std::vector<std::string> args : {std::vector<std::string>{"optimum", "--costs", "0,1,3,5,7"},
                                          {"optimum", "--minimums", "--time-limit", "0"},
                                          {"optimum", "--minimums", "--time-limit", "zehn"}}) {
        Harness h;
        write_hand_placed_school(h);
        EXPECT_EQ(run_tool(h, args).code, 2) << args[2];
    }
}
