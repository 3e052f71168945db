/*
 * Tests the optimum without enforced minimums, both through the command line tool and by calling
 * the flow directly. Most tool tests write a small school, let the program's own allocation run on
 * it through the menu, and then compare the stored result with the optimum the tool prints or
 * stores. The allocation has to run first, since it fills the left column and the files that must
 * stay untouched or be replaced. The flow tests check hand-made tables with known answers and then
 * 300 generated schools, where the rule ladder serves as the bar that the optimum must reach or
 * beat.
 */
#include <gtest/gtest.h>

#include <random>

#include "allocation/ladder.h"
#include "support/menu_keys.h"
#include "tool/optimum/optimum_flow.h"
#include "tool_steps.h"

namespace {

// Three projects of one place each. The run takes the students in the order
// 1 2 3 (random numbers 0, 0.5, 0): 1 (A, C) gets A by rule 1; 2 (A, B)
// finds A full and gets B by rule 2; 3 (B, C) finds B full and gets C. No
// exchange applies, so two students sit in their second choice. The optimum
// gives 1 his second choice C and 2 and 3 their first choices A and B.
void write_ladder_school(Harness& h) {
    // Chor's minimum of 2 is above its maximum of 1, so it stays below its minimum however the
    // students are placed. That gives the comparison a project to list there.
    h.projects({{"Theater", "Frau Abel", 5, 13, 1, 1},
                {"Zirkus", "Herr Bohm", 5, 13, 1, 1},
                {"Chor", "Frau Cramer", 5, 13, 2, 1}});
    h.students(
        {{"Adler", "Anna", "7a", 1, 3, 0}, {"Berger", "Ben", "7b", 1, 2, 0}, {"Clausen", "Carl", "8a", 2, 3, 0}});
}

// The random numbers are set before the menu is opened because they fix the order in which the run
// takes the students. With other numbers the ladder could place them differently, and the expected
// left column would no longer hold.
void run_allocation(Harness& h) {
    h.set_random({0.0, 0.5, 0.0});
    open_menu(h, Menu::Zuteilung);
    h.keys("N");
    h.run();
}

// The ladder's two second choices cost 2 x 1 = 2, the optimum's single one costs 1. Without
// --minimums a project below its minimum is only reported, not cancelled, so Chor still has its
// one member in both columns.
const std::string kLadderComparison =
    "Von 3 Schülerinnen und Schülern kamen\n"
    "                              Zuteilung         Optimum\n"
    "in die Erstwahl                1 ( 33 %)        2 ( 67 %)\n"
    "in die Zweitwahl               2 ( 67 %)        1 ( 33 %)\n"
    "in die Drittwahl               0 (  0 %)        0 (  0 %)\n"
    "ohne passenden Wunsch          0 (  0 %)        0 (  0 %)\n"
    "noch nicht verteilt            0 (  0 %)        0 (  0 %)\n"
    "Rangkosten (0, 1, 3, 5)        2               1\n"
    "Beide Spalten zählen gleich: je 5 außerhalb der Wünsche, Unverteilte nur in ihrer Zeile.\n"
    "Von Hand zugeteilt und so behalten: 0 Schülerinnen und Schüler, 0 außerhalb der Wünsche und 0 in Projekten "
    "über ihrem Maximum (--free-all verteilt auch diese neu).\n"
    "\n"
    "Projekte unter ihrem Minimum (im Optimum):\n"
    "  Nr  Thema                                               Minimum  Zuteilung  Optimum\n"
    "   3  Chor                                                      2          1        1\n";

TEST(Optimum, GivesTheFirstChoicesTheRuleLadderMisses) {
    Harness h;
    write_ladder_school(h);
    run_allocation(h);
    // These three fields confirm that the ladder ended as described above the school. If it did
    // not, the comparison below would fail for a reason that has nothing to do with the optimum.
    ASSERT_EQ(h.student_record(1).substr(60, 3), "  1");
    ASSERT_EQ(h.student_record(2).substr(60, 3), "  2");
    ASSERT_EQ(h.student_record(3).substr(60, 3), "  3");
    std::string before = data_files(h);

    ToolRun run = run_tool(h, {"optimum"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, location_line(h) + kLadderComparison);
    // Without --write the run must only read, so the files are compared as a whole.
    EXPECT_EQ(data_files(h), before);
    // The same files always give the same result.
    EXPECT_EQ(run_tool(h, {"optimum"}).out, run.out);
}

TEST(Optimum, WriteStoresTheOptimumAsTheAllocationRunWouldAndItReadsBackAsPrinted) {
    Harness h;
    write_ladder_school(h);
    run_allocation(h);
    // Copies from before the write, used below to show that only the last field of each record
    // changes.
    std::string students_before = h.file(kStudentsFile), projects_before = h.file(kProjectsFile);

    ToolRun run = run_tool(h, {"optimum", "--write", "--yes"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("Das Optimum ist als Zuteilung gespeichert: 3 Schülerinnen und Schüler zugeteilt."),
              std::string::npos);
    // The three students swap round: Adler goes to Chor, Berger to Theater and Clausen to Zirkus.
    // Each project still has one member, so the project counts look as they did before and only
    // the student fields show the change.
    for (auto [student, field] : {std::pair{1, "  3"}, std::pair{2, "  1"}, std::pair{3, "  2"}})
        EXPECT_EQ(h.student_record(student).substr(60, 3), field) << student;
    for (int project = 1; project <= 3; ++project) EXPECT_EQ(h.project_record(project).substr(100, 3), "  1");
    EXPECT_EQ(h.file(kCountersFile), "   3   3   3   3");
    // Nothing else of the records changed.
    for (int s = 0; s < 3; ++s) EXPECT_EQ(h.file(kStudentsFile).substr(63 * s, 60), students_before.substr(63 * s, 60));
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(h.file(kProjectsFile).substr(103 * p, 100), projects_before.substr(103 * p, 100));

    // Read back, the stored allocation shows the optimum's figures on both sides.
    ToolRun again = run_tool(h, {"optimum"});
    // Both columns now agree: the left one is read from the files just written, the right one is
    // computed again from the wishes.
    EXPECT_NE(again.out.find("in die Erstwahl                2 ( 67 %)        2 ( 67 %)\n"), std::string::npos)
        << again.out;
    EXPECT_NE(again.out.find("Rangkosten (0, 1, 3, 5)        1               1\n"), std::string::npos);
}

TEST(Optimum, TheStoredOptimumShowsInTheAllocationAnalysisAsPrinted) {
    Harness h;
    write_ladder_school(h);
    run_allocation(h);
    ToolRun run = run_tool(h, {"optimum", "--write", "--yes"});
    ASSERT_EQ(run.code, 0) << run.err;
    // The right-hand figures of these lines are the ones the menu's analysis has to show further
    // down, so the tool and the program are checked against the same numbers.
    for (const char* line : {"in die Erstwahl                1 ( 33 %)        2 ( 67 %)\n",
                             "in die Zweitwahl               2 ( 67 %)        1 ( 33 %)\n",
                             "in die Drittwahl               0 (  0 %)        0 (  0 %)\n",
                             "noch nicht verteilt            0 (  0 %)        0 (  0 %)\n"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line;

    // The program's own analysis reads the stored files.
    open_menu(h, Menu::Zuteilung);
    h.keys("A");
    h.run();
    // The last argument is the number of characters read from the screen, so it has to match the
    // length of the expected text.
    EXPECT_EQ(h.text(10, 20, 26), "Von 3 Schülern/innen kamen");
    EXPECT_EQ(h.text(13, 20, 36), "in die Erstwahl    :      2  ( 67 %)");
    EXPECT_EQ(h.text(15, 20, 36), "in die Zweitwahl   :      1  ( 33 %)");
    EXPECT_EQ(h.text(17, 20, 36), "in die Drittwahl   :      0  (  0 %)");
    EXPECT_EQ(h.text(20, 20, 36), "Noch nicht verteilt:      0  (  0 %)");
}

TEST(Optimum, WriteAsksFirstAndOnlyJStores) {
    // The third argument of run_tool is what the user types. The empty one stands for input that
    // ends without an answer, which must count as a no.
    for (auto [answer, stored] : {std::pair{"n\n", false}, std::pair{"", false}, std::pair{"j\n", true}}) {
        SCOPED_TRACE(answer);
        Harness h;
        write_ladder_school(h);
        run_allocation(h);
        std::string before = data_files(h);
        ToolRun run = run_tool(h, {"optimum", "--write"}, answer);
        EXPECT_NE(run.out.find("Das Optimum als Zuteilung speichern? Die bisherige Zuteilung wird ersetzt (j/n) "),
                  std::string::npos);
        EXPECT_EQ(run.code, stored ? 0 : 1);
        // The files may be unchanged exactly when nothing was stored. This works because the
        // ladder's allocation differs from the optimum, so a real write is bound to change some
        // bytes.
        EXPECT_EQ(data_files(h) == before, !stored);
    }
}

TEST(Optimum, AFailedWriteLeavesEveryFileAsItWas) {
    Harness h;
    write_ladder_school(h);
    run_allocation(h);
    // The files already hold the ladder's allocation here, so a failed write has to leave that
    // older allocation in place and not merely empty fields.
    std::string before = data_files(h);
    h.faults().arm(FileOp::Write, "SCHUELER.DAT", dos::kWriteProtected);
    ToolRun run = run_tool(h, {"optimum", "--write", "--yes"});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("Es wurde nichts geschrieben; die Daten sind wie vorher."), std::string::npos) << run.err;
    EXPECT_EQ(data_files(h), before);
}

TEST(Optimum, WriteIsRefusedWithoutWishesAsTheAllocationMenuRefusesIt) {
    Harness h;
    h.projects({{"Theater", "Frau Abel", 5, 13, 1, 1}});
    // The only student has no wishes. Even --yes must not get past the refusal, which ends with
    // code 1 and leaves the files as they are.
    h.students({{"Adler", "Anna", "7a"}});
    std::string before = data_files(h);
    ToolRun run = run_tool(h, {"optimum", "--write", "--yes"});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, "Es gibt noch keine Schüler mit Wünschen; es wird nichts gespeichert.\n");
    EXPECT_EQ(data_files(h), before);
}

TEST(Optimum, PercentagesRoundAHalfToTheEvenNeighbourAsTheAnalysisDoes) {
    Harness h;
    h.projects({{"Theater", "Frau Abel", 5, 13, 1, 8}, {"Zirkus", "Herr Bohm", 5, 13, 1, 8}});
    // Three of eight (37.5 %) in their first choice, one (12.5 %) in his second.
    std::vector<StudentRow> rows = {{"Adler", "Anna", "7a", 1, 2, 2, 1},
                                    {"Berger", "Ben", "7a", 1, 2, 2, 1},
                                    {"Clausen", "Carl", "7a", 1, 2, 2, 1},
                                    {"Dietz", "Dora", "7a", 1, 2, 2, 2}};
    for (const char* name : {"Eder", "Fink", "Graf", "Huber"}) rows.push_back({name, "Eva", "7b", 1, 2, 2, 0});
    h.students(rows);
    ToolRun run = run_tool(h, {"optimum"});
    // 37.5 goes up to 38 and 12.5 goes down to 12, as both round to the even neighbour. Rounding
    // halves up would print 13 for the second. In the optimum all eight fit into Theater, which
    // has eight places.
    EXPECT_NE(run.out.find("in die Erstwahl                3 ( 38 %)        8 (100 %)\n"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("in die Zweitwahl               1 ( 12 %)        0 (  0 %)\n"), std::string::npos);
    EXPECT_NE(run.out.find("noch nicht verteilt            4 ( 50 %)        0 (  0 %)\n"), std::string::npos);
    // The program's analysis of the same files shows the same figures.
    open_menu(h, Menu::Zuteilung);
    h.keys("A");
    h.run();
    EXPECT_EQ(h.text(13, 20, 36), "in die Erstwahl    :      3  ( 38 %)");
    EXPECT_EQ(h.text(15, 20, 36), "in die Zweitwahl   :      1  ( 12 %)");
    EXPECT_EQ(h.text(20, 20, 36), "Noch nicht verteilt:      4  ( 50 %)");
}

TEST(Optimum, CostsWeighTheRanks) {
    Harness h;
    write_ladder_school(h);
    run_allocation(h);
    // Two second choices at 2 make 4 on the left and one makes 2 on the right. Only three costs
    // are given, so the fourth stays at 5.
    ToolRun run = run_tool(h, {"optimum", "--costs", "0,2,5"});
    EXPECT_NE(run.out.find("Rangkosten (0, 2, 5, 5)        4               2\n"), std::string::npos) << run.out;
}

// Small hand-made tables whose optimum is known.
TEST(OptimumFlow, HandMadeSchools) {
    // The expected project_of has one entry per student, with projects numbered from 1 and 0 for
    // no place.
    struct Case {
        const char* name;
        OptimumInput input;
        std::vector<int> project_of;
        long cost;
    };
    // Each input lists the maximums, then the wishes by rank, and in the last two cases the costs
    // as well. In the first case, giving the second student his first choice would cost 0 but
    // leave the other without a place, so the optimum accepts a cost of 3 to place both.
    std::vector<Case> cases = {
        {"more placed beats better ranks: 2 takes his third choice so that 1 has a place",
         {{1, 1}, {{1, 0, 0}, {1, 0, 2}}},
         {1, 2},
         3},
        {"no first choice: no wishes at all, even with the others set", {{1, 1}, {{0, 1, 2}, {2, 0, 0}}}, {0, 2}, 0},
        {"a maximum of 0 takes nobody", {{0, 1}, {{1, 2, 0}, {1, 0, 0}}}, {2, 0}, 1},
        {"a project wished twice counts as the better choice", {{1}, {{1, 1, 1}}}, {1}, 0},
        {"a wish beyond the projects counts as none", {{1}, {{7, 0, 0}}}, {0}, 0},
        // Project 3 takes nobody: the second student can go to A as his
        // second choice or to B as his third.
        {"costs 0, 1, 3: two second choices (2) beat a first and a third (3)",
         {{1, 1, 0}, {{1, 2, 0}, {3, 1, 2}}, {0, 1, 3}},
         {2, 1},
         2},
        {"costs 0, 5, 6: a first and a third (6) beat two second choices (10)",
         {{1, 1, 0}, {{1, 2, 0}, {3, 1, 2}}, {0, 5, 6}},
         {1, 2},
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OptimumResult result = optimum_allocation(c.input);
        // Students are compared one by one, which is possible because each of these tables has a
        // single best allocation. A new case with a tie would make this check depend on how the
        // flow happens to settle it.
        EXPECT_EQ(result.project_of, c.project_of);
        EXPECT_EQ(result.cost, c.cost);
    }
}

// The ladder's placed count and rank costs for one school in one order.
struct LadderResult {
    int placed = 0;
    long cost = 0;
};

// Plays the allocation run on the same school without the menu: each student is placed in a
// shuffled order, then the exchanges for second and third choices follow. The engine is passed by
// reference and moves on with the shuffle, so a change here also changes the schools of later
// rounds.
LadderResult run_ladder(const OptimumInput& school, std::mt19937& engine) {
    std::vector<TableEntry> maximums(school.maximums.begin(), school.maximums.end());
    int n = static_cast<int>(school.wishes.size());
    AllocationTables tables(maximums, n);
    for (int s = 1; s <= n; ++s) {
        // The input counts students from 0, the tables from 1.
        const auto& w = school.wishes[static_cast<std::size_t>(s - 1)];
        tables.set_wishes(s, w[0], w[1], w[2]);
    }
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 1);
    std::shuffle(order.begin(), order.end(), engine);
    LadderResult result;
    // The number placed is taken during this pass, before the exchanges; what they change shows up
    // only in the costs, which are added up afterwards.
    for (int s : order) result.placed += place_student(tables, s) != 0;
    exchange_second_choices(tables);
    exchange_third_choices(tables);
    for (int p = 1; p <= tables.project_count(); ++p)
        for (int place = 1; place <= tables.placed_count[p]; ++place) {
            int s = tables.member(p, place);
            // The lowest matching rank decides and the loop then stops. Wishes of 2, 2, 1 and a
            // place in project 2 cost the first rank only; without the break the second would be
            // added too.
            for (int c = 1; c <= 3; ++c)
                if (tables.choice(s, c) == p) {
                    result.cost += school.costs[static_cast<std::size_t>(c - 1)];
                    break;
                }
        }
    return result;
}

TEST(OptimumFlow, NeverPlacesFewerThanTheAllocationRunOnGeneratedSchools) {
    std::mt19937 engine(19900305u);
    for (int round = 0; round < 300; ++round) {
        OptimumInput school;
        int projects = std::uniform_int_distribution<int>(1, 8)(engine);
        int students = std::uniform_int_distribution<int>(1, 30)(engine);
        // A maximum of 0 is drawn on purpose, so that some projects can take nobody.
        for (int p = 0; p < projects; ++p) school.maximums.push_back(std::uniform_int_distribution<int>(0, 5)(engine));
        // Crowded favourites: low project numbers are wished more often.
        std::geometric_distribution<int> favourite(0.35);
        // Project 1 is drawn for about 35 % of the wishes and project 2 for about 23 %, and
        // numbers past the end fall on the last project. About one wish in ten becomes 0, so gaps
        // occur at each rank, including students without a first choice.
        for (int s = 0; s < students; ++s) {
            std::array<int, 3> wish{};
            for (int& w : wish) w = std::min(projects, favourite(engine) + 1) * (engine() % 10 != 0);
            school.wishes.push_back(wish);
        }
        LadderResult ladder = run_ladder(school, engine);
        OptimumResult best = optimum_allocation(school);

        ASSERT_GE(best.placed, ladder.placed) << "round " << round;
        // Costs are comparable only when both place equally many. An optimum that places one more
        // student may rightly cost more, as in the first hand-made case, where the second place
        // raises the cost from 0 to 3.
        if (best.placed == ladder.placed) {
            ASSERT_LE(best.cost, ladder.cost) << "round " << round;
        }
        // Independent of the ladder, the allocation itself must be valid: no place without a first
        // choice, none outside the wishes, and no project over its maximum. The extra slot lets
        // project numbers be used directly as indexes.
        std::vector<int> members(static_cast<std::size_t>(projects) + 1, 0);
        for (int s = 0; s < students; ++s) {
            int p = best.project_of[static_cast<std::size_t>(s)];
            if (p == 0) continue;
            const auto& w = school.wishes[static_cast<std::size_t>(s)];
            ASSERT_NE(w[0], 0) << "a student without a first choice was placed";
            ASSERT_TRUE(p == w[0] || p == w[1] || p == w[2]) << "a student outside his wishes";
            ++members[static_cast<std::size_t>(p)];
        }
        for (int p = 1; p <= projects; ++p)
            ASSERT_LE(members[static_cast<std::size_t>(p)],
                      std::max(0, school.maximums[static_cast<std::size_t>(p - 1)]));
    }
}

}  // namespace
