/*
 * Checks which students the "optimum" command leaves where they are and how well it places the
 * rest. Small hand-made schools pin down the default rule, --only-unplaced, --free-all and
 * --minimums through the report and the allocations read back by stored_allocation. The last test
 * builds random schools, works out for itself who must stay, hands the remaining places to
 * search_every_placement and compares the score with what the command stored. Allocations can be
 * read back only after a run with --write; the runs without it are judged by their report alone.
 */
#include <gtest/gtest.h>

#include <random>

#include "exhaustive_search.h"
#include "tool_steps.h"

namespace {

// The allocation is the last field of a student record, bytes 60 to 62. A blank field gives 0
// through atoi, which the tests read as not allocated; "  3" gives 3.
std::vector<int> stored_allocation(const Harness& h, int students) {
    std::vector<int> stored;
    for (int s = 1; s <= students; ++s) stored.push_back(std::atoi(h.student_record(s).substr(60, 3).c_str()));
    return stored;
}

// Theater has two places and three students: Nguyen was moved there by
// hand into her first wish; Adler and Berger wish Theater only.
void write_over_full_school(Harness& h) {
    // The last number of a project is its maximum, and the seventh value of a student row is the
    // present allocation. Clausen has none and is the only one the default run may place.
    h.projects({{"Theater", "Frau Abel", 5, 13, 1, 2},
                {"Zirkus", "Herr Bohm", 5, 13, 1, 2},
                {"Chor", "Frau Cramer", 5, 13, 1, 1}});
    h.students({{"Adler", "Anna", "7a", 1, 0, 0, 1},
                {"Berger", "Ben", "7b", 1, 0, 0, 1},
                {"Nguyen", "Mai", "8a", 1, 2, 3, 1},
                {"Clausen", "Carl", "8a", 3, 1, 0}});
}

TEST(OptimumKept, EveryStudentOfAProjectAboveItsMaximumKeepsHisPlaceAndTheProjectCountsAsFull) {
    struct Case {
        std::vector<std::string> options;
        std::vector<int> stored;
        const char* kept;
    };
    // By default all three in Theater stay, because 3 is above the maximum of 2, though nobody is
    // outside her or his wishes. Clausen gets his first choice, Chor, in both cases.
    for (const Case& c : {
             Case{{},
                  {1, 1, 1, 3},
                  "Von Hand zugeteilt und so behalten: 3 Schülerinnen und Schüler, 0 außerhalb der Wünsche und 3 in "
                  "Projekten über ihrem Maximum (--free-all verteilt auch diese neu).\n"},
             // Freed, Theater takes the two who wish nothing else, and Nguyen goes to her second choice.
             Case{{"--free-all"},
                  {1, 1, 2, 3},
                  "Behalten: niemand (--free-all); von Hand zugeteilt waren 0 außerhalb der Wünsche und 3 in "
                  "Projekten über ihrem Maximum.\n"},
         }) {
        SCOPED_TRACE(c.options.empty() ? "kept" : c.options[0]);
        Harness h;
        write_over_full_school(h);
        std::vector<std::string> args = {"optimum", "--write", "--yes"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        ToolRun run = run_tool(h, args);
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_NE(run.out.find(c.kept), std::string::npos) << run.out;
        EXPECT_EQ(stored_allocation(h, 4), c.stored);
        // Bytes 100 to 102 of a project record hold the number allocated. It stays at 3, above the
        // maximum, when the students are kept and falls to 2 when they are freed.
        EXPECT_EQ(h.project_record(1).substr(100, 3), c.options.empty() ? "  3" : "  2");
    }
}

TEST(OptimumKept, OnlyUnplacedPlacesTheRestIntoThePlacesLeftAndListsThem) {
    Harness h;
    h.projects({{"Theater", "Frau Abel", 5, 13, 1, 2},
                {"Zirkus", "Herr Bohm", 5, 13, 1, 2},
                {"Chor", "Frau Cramer", 5, 13, 1, 2}});
    // Adler sits in his second choice, though Theater has a place: he stays there.
    h.students({{"Adler", "Anna", "7a", 1, 2, 0, 2},
                {"Berger", "Ben", "7b", 1, 3, 0, 1},
                {"Clausen", "Carl", "8a", 1, 3, 0},
                {"Dietz", "Dora", "8b", 1, 0, 0},
                {"Eder", "Emil", "8b", 0, 0, 0}});
    // Adler and Berger are kept, which leaves one place in Theater, two in Chor and one in Zirkus
    // for the other three.
    ToolRun run = run_tool(h, {"optimum", "--only-unplaced", "--write", "--yes"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("Schon zugeteilt und so behalten: 2 Schülerinnen und Schüler (--only-unplaced); "
                           "verteilt werden nur die übrigen.\n"),
              std::string::npos)
        << run.out;
    // Theater has one place left: Dietz has no other wish, so Clausen takes his second.
    EXPECT_NE(run.out.find("\nNeu zugeteilt (2):\n"
                           "        Clausen, Carl (8a): 3 Chor (Zweitwahl)\n"
                           "        Dietz, Dora (8b): 1 Theater (Erstwahl)\n"),
              std::string::npos)
        << run.out;
    // Eder has no wishes and stays at 0.
    EXPECT_EQ(stored_allocation(h, 5), (std::vector<int>{2, 1, 3, 1, 0}));
    // The fourth counter, bytes 12 to 15, is the number of students allocated: two kept and two
    // new.
    EXPECT_EQ(h.file(kCountersFile).substr(12, 4), "   4");
}

TEST(OptimumKept, OnlyUnplacedAndFreeAllTogetherAreACommandLineError) {
    Harness h;
    write_over_full_school(h);
    // The command line asks for --write, so the snapshot shows that the contradiction is found
    // before anything is stored.
    std::string before = data_files(h);
    EXPECT_EQ(run_tool(h, {"optimum", "--only-unplaced", "--free-all", "--write", "--yes"}).code, 2);
    EXPECT_EQ(data_files(h), before);
}

// With --minimums and --only-unplaced a project that holds a kept student
// takes place; listed when it stays below its minimum.
TEST(OptimumKept, OnlyUnplacedWithMinimumsAProjectHoldingAKeptStudentTakesPlace) {
    Harness h;
    // Both projects need 3 and hold at most 4. Adler is kept in Theater, so only two students are
    // left for Zirkus, one short, while Theater reaches 1 + 2 = 3.
    h.projects({{"Theater", "Frau Abel", 5, 13, 3, 4}, {"Zirkus", "Herr Bohm", 5, 13, 3, 4}});
    h.students(
        {{"Adler", "Anna", "7a", 1, 2, 0, 1}, {"Berger", "Ben", "7b", 2, 1, 0}, {"Clausen", "Carl", "8a", 2, 1, 0}});
    ToolRun run = run_tool(h, {"optimum", "--only-unplaced", "--minimums"});
    ASSERT_EQ(run.code, 0) << run.err;
    // Zirkus cannot reach three, so both go to Theater and fill it to its minimum.
    EXPECT_NE(run.out.find("\nNeu zugeteilt (2):\n"
                           "        Berger, Ben (7b): 1 Theater (Zweitwahl)\n"
                           "        Clausen, Carl (8a): 1 Theater (Zweitwahl)\n"),
              std::string::npos)
        << run.out;
    // Theater now meets its minimum, so the section on projects below their minimum must be
    // absent.
    EXPECT_EQ(run.out.find("Finden unter ihrem Minimum statt"), std::string::npos) << run.out;

    // The opposite case: Berger wishes for Zirkus only, which he cannot fill alone, so he stays
    // unplaced. Theater takes place with Adler alone and is listed with 1 against a minimum of 3.
    h.projects({{"Theater", "Frau Abel", 5, 13, 3, 4}, {"Zirkus", "Herr Bohm", 5, 13, 3, 4}});
    h.students({{"Adler", "Anna", "7a", 1, 2, 0, 1}, {"Berger", "Ben", "7b", 2, 0, 0}});
    run = run_tool(h, {"optimum", "--only-unplaced", "--minimums"});
    EXPECT_NE(run.out.find("\nFinden unter ihrem Minimum statt, weil dort schon jemand zugeteilt ist:\n"
                           "  Nr  Thema                                               Minimum  Zuteilung  Optimum\n"
                           "   1  Theater                                                   3          1        1\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("\nNiemand kommt neu dazu.\n"), std::string::npos) << run.out;
}

// Small schools with an allocation of every kind (in a wish, outside the
// wishes, above a maximum, none), through the command: the students who
// keep their place are unchanged, and the rest are placed as well as a
// search over every placement of every student can place them.
TEST(OptimumKept, RandomSmallSchoolsKeepWhoStaysAndPlaceTheRestAsTheSearchOverEveryPlacement) {
    // A fixed seed makes the schools repeat from run to run. The standard fixes the engine's
    // numbers but not how the distributions use them, so another standard library may produce
    // other schools.
    std::mt19937 engine(20270103u);
    const char* names[] = {"Adler", "Berger", "Clausen", "Dietz", "Eder", "Fink", "Graf"};
    int kept_above_maximum = 0, kept_outside = 0;
    for (int round = 0; round < 40; ++round) {
        int projects = std::uniform_int_distribution<int>(2, 4)(engine);
        // At most 7, because names has seven entries. With up to three wishes or no place for each
        // student, that also keeps the search to no more than 4^7 = 16384 placements.
        int students = std::uniform_int_distribution<int>(2, 7)(engine);
        std::vector<ProjectRow> project_rows;
        std::vector<int> maximums, minimums;
        for (int p = 0; p < projects; ++p) {
            maximums.push_back(std::uniform_int_distribution<int>(1, 3)(engine));
            // Drawn up to the maximum just chosen, so a minimum is never larger than its maximum.
            minimums.push_back(std::uniform_int_distribution<int>(1, maximums.back())(engine));
            project_rows.push_back(
                {"Projekt " + std::to_string(p + 1), "Frau Abel", 5, 13, minimums.back(), maximums.back()});
        }
        std::vector<StudentRow> rows;
        std::vector<std::array<int, 3>> wishes;
        // Index 0 of members counts the students without an allocation, hence the extra element;
        // projects are numbered from 1.
        std::vector<int> present, members(static_cast<std::size_t>(projects) + 1, 0);
        auto any_project = std::uniform_int_distribution<int>(0, projects);
        for (int s = 0; s < students; ++s) {
            std::array<int, 3> wish = {any_project(engine), any_project(engine), any_project(engine)};
            // Without a first wish the others are dropped too: {0, 2, 3} becomes {0, 0, 0}. The
            // first student gets project 1 as first wish instead, {1, 2, 3}, so at least one
            // student has wishes in every school.
            if (wish[0] == 0 && s > 0) wish = {0, 0, 0};
            if (wish[0] == 0) wish[0] = 1;
            wishes.push_back(wish);
            // Drawn without regard to wishes or maximums, which is what produces students outside
            // their wishes and projects above their maximum.
            present.push_back(any_project(engine));
            ++members[static_cast<std::size_t>(present.back())];
            rows.push_back({names[s], "Kim", "7a", wish[0], wish[1], wish[2], present.back()});
        }
        for (bool only_unplaced : {false, true})
            for (bool with_minimums : {false, true}) {
                SCOPED_TRACE("round " + std::to_string(round) + (only_unplaced ? " --only-unplaced" : "") +
                             (with_minimums ? " --minimums" : ""));
                // Who stays, by the rules; the rest is the school left to place.
                OptimumInput rest;
                rest.maximums = maximums;
                std::vector<int> rest_minimums = with_minimums ? minimums : std::vector<int>(maximums.size(), 0);
                std::vector<bool> kept;
                for (int s = 0; s < students; ++s) {
                    int p = present[static_cast<std::size_t>(s)];
                    const auto& wish = wishes[static_cast<std::size_t>(s)];
                    // No allocation is not "outside": p is 0 then, and the student is free to be
                    // placed.
                    bool outside = p != 0 && std::find(wish.begin(), wish.end(), p) == wish.end();
                    // Strictly more than the maximum: a project that is exactly full does not hold
                    // its students.
                    bool above =
                        p != 0 && members[static_cast<std::size_t>(p)] > maximums[static_cast<std::size_t>(p - 1)];
                    // With --only-unplaced any allocation is kept. Otherwise only those outside
                    // the wishes or in a project above its maximum stay, and a student placed
                    // within a wish may be moved.
                    kept.push_back(only_unplaced ? p != 0 : outside || above);
                    if (!only_unplaced) {
                        // A student who is both outside and above counts as outside only. The
                        // tallies rise once with and once without --minimums, so each such student
                        // adds 2.
                        kept_outside += outside;
                        kept_above_maximum += above && !outside;
                    }
                    if (kept.back()) {
                        // A kept student has an allocation, so p - 1 is a valid index. The value
                        // can go below zero here: three kept in a project for one leave -2, which
                        // is raised to 0 after the loop.
                        --rest.maximums[static_cast<std::size_t>(p - 1)];
                        // A project with a kept student takes place anyway, so those who join it
                        // need not reach its minimum.
                        rest_minimums[static_cast<std::size_t>(p - 1)] = 0;
                    }
                    // Kept students stay in the list with no wishes, so the search cannot place
                    // them and the indices still match names, kept and stored.
                    rest.wishes.push_back(kept.back() ? std::array<int, 3>{0, 0, 0} : wish);
                }
                for (int& maximum : rest.maximums) maximum = std::max(0, maximum);
                Score best = search_every_placement(rest, rest_minimums);

                Harness h;
                h.projects(project_rows);
                h.students(rows);
                std::vector<std::string> args = {"optimum", "--write", "--yes"};
                if (only_unplaced) args.push_back("--only-unplaced");
                if (with_minimums) args.push_back("--minimums");
                ToolRun run = run_tool(h, args);
                ASSERT_EQ(run.code, 0) << run.err;
                std::vector<int> stored = stored_allocation(h, students);
                // Adds up the command's result in the same terms as the search: students newly
                // placed, and the cost of the wishes they got.
                Score found{0, 0};
                std::vector<int> placed_anew(maximums.size(), 0);
                for (int s = 0; s < students; ++s) {
                    std::size_t i = static_cast<std::size_t>(s);
                    if (kept[i]) {
                        EXPECT_EQ(stored[i], present[i]) << names[s] << " kept his place";
                        continue;
                    }
                    if (stored[i] == 0) continue;
                    const auto& wish = rest.wishes[i];
                    // Finds the first match, so a project wished for twice counts at the cost of
                    // the better wish.
                    auto at = std::find(wish.begin(), wish.end(), stored[i]);
                    // Ends the test here on failure, because the position found is used as an
                    // index into the costs below.
                    ASSERT_NE(at, wish.end()) << names[s] << " placed outside his wishes";
                    ++found.placed;
                    ++placed_anew[static_cast<std::size_t>(stored[i] - 1)];
                    // The costs are those OptimumInput starts with, and the command runs without
                    // --costs, so both sides have to use the same defaults.
                    found.cost += rest.costs[static_cast<std::size_t>(at - wish.begin())];
                }
                // Compares the scores and not the placements, since different placements can be
                // equally good.
                EXPECT_EQ(found, best);
                for (std::size_t p = 0; p < maximums.size(); ++p) {
                    // Checked against the places left after the kept students, which is 0 for a
                    // project they already fill or overfill.
                    EXPECT_LE(placed_anew[p], rest.maximums[p]) << "project " << p + 1;
                    // A project may get nobody new, but if it gets anyone it must reach its
                    // minimum. Without --minimums, and for projects with kept students, that
                    // minimum is 0.
                    if (placed_anew[p] > 0) {
                        EXPECT_GE(placed_anew[p], rest_minimums[p]) << "project " << p + 1;
                    }
                }
            }
    }
    // Makes sure the random schools really contained both kinds of kept student; without them the
    // comparisons above would pass without testing the rule.
    EXPECT_GT(kept_above_maximum, 10);
    EXPECT_GT(kept_outside, 10);
}

}  // namespace
