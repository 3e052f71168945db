#include <gtest/gtest.h>

#include <functional>

#include "allocation/allocation_fields.h"
#include "support/harness.h"

namespace {

const char* const kOrder = "A:\\DATEN\\ZAHLEN.SRT";

// Four projects of one place each but the last, which nobody wants; every
// record still holds the counts of an earlier allocation.
//
// Run 1, random numbers 0.7 0.9 0.5 0.1 0.3 for k = 5..1: r = 4 4 2 1 1 and
// the order 4 5 2 1 3.
//   4 (1,3): project 1 by rule 1.   5 (1,2): project 2 by rule 2.
//   2 (2,1): 1 and 2 are full; rule 4 moves 4 from project 1 to his second
//            choice 3 and gives 2 his place in project 1.
//   1 (3):   project 3 is full and 4 sits there by his second choice: no rule.
//   3 (0,1,2): no first choice, skipped.
//   Exchange pass 1: 2 sits in project 1 by his second choice, 5 in project 2
//   by his; each wants the other's project first, so they change places.
//   Result: project 1 holds 5, project 2 holds 2, project 3 holds 4; 3 placed.
//
// Run 2, numbers 0.1 0.9 0.1 0.7 0.3: r = 1 4 1 2 1 and the order 1 4 5 2 3.
//   1 (3): project 3.   4 (1,3): project 1.   5 (1,2): project 2 by rule 2.
//   2 (2,1): both full; 4's second choice 3 is full, 5 sits by his second
//            choice, 1 has no second choice: no rule.   3: skipped.
//   No exchange. Result: 1 in project 3, 4 in project 1, 5 in project 2.
const std::vector<double> kTwoRuns = {0.7, 0.9, 0.5, 0.1, 0.3, 0.1, 0.9, 0.1, 0.7, 0.3};

void write_allocation_run_school(Harness& h) {
    h.projects({{"Theater", "Frau Abel", 5, 13, 1, 1, 4},
                {"Zirkus", "Herr Bohm", 5, 13, 1, 1, 0},
                {"Chor", "Frau Cramer", 5, 13, 1, 1, 7},
                {"Schach", "Herr Dorn", 5, 13, 1, 3, 5}});
    h.students({{"Eder", "Eva", "7a", 3, 0, 0, 3},
                {"Adler", "Anna", "7b", 2, 1, 0, 0},
                {"Dietz", "Dora", "8a", 0, 1, 2, 2},
                {"Clausen", "Carl", "8b", 1, 3, 0, 1},
                {"Berger", "Ben", "9a", 1, 2, 0, 0}});
    h.write_file(kOrder, "   9   8   7   6   5   4   3");
}

void open_allocation_menu(Harness& h) {
    h.keys(Key::Enter, Key::Right, Key::Right);
}

std::string counter_record(const Harness& h, int record) {
    return h.file(kCountersFile).substr(static_cast<std::size_t>(4 * (record - 1)), 4);
}

TEST(AllocationRun, PlacesTheStudentsInTheDrawnOrderAndWritesTheAllocation) {
    Harness h;
    write_allocation_run_school(h);
    std::string students_before = h.file(kStudentsFile);
    std::string projects_before = h.file(kProjectsFile);
    h.set_random(kTwoRuns);
    open_allocation_menu(h);
    h.keys("N");
    h.run();

    EXPECT_EQ(h.file(kOrder), "   4   5   2   1   3   4   3");
    EXPECT_EQ(allocated_count(h, 1), "  1");
    EXPECT_EQ(allocated_count(h, 2), "  1");
    EXPECT_EQ(allocated_count(h, 3), "  1");
    EXPECT_EQ(allocated_count(h, 4), "  0");
    EXPECT_EQ(allocated_project(h, 1), "   ");
    EXPECT_EQ(allocated_project(h, 2), "  2");
    EXPECT_EQ(allocated_project(h, 3), "   ");
    EXPECT_EQ(allocated_project(h, 4), "  3");
    EXPECT_EQ(allocated_project(h, 5), "  1");
    EXPECT_EQ(h.file(kCountersFile), "   4   5   4   3");

    // Nothing but the allocation fields changed.
    std::string students = h.file(kStudentsFile), projects = h.file(kProjectsFile);
    ASSERT_EQ(students.size(), students_before.size());
    ASSERT_EQ(projects.size(), projects_before.size());
    for (int s = 0; s < 5; ++s)
        EXPECT_EQ(students.substr(static_cast<std::size_t>(63 * s), 60),
                  students_before.substr(static_cast<std::size_t>(63 * s), 60));
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(projects.substr(static_cast<std::size_t>(103 * p), 100),
                  projects_before.substr(static_cast<std::size_t>(103 * p), 100));

    // Back in the "Zuteilung" menu with the new counter on the status line.
    EXPECT_EQ(h.text(25, 76, 4), "   3");
    EXPECT_EQ(h.text(4, 32, 9), "Zuteilung");
}

TEST(AllocationRun, ASecondRunReplacesTheFirstCompletely) {
    Harness h;
    write_allocation_run_school(h);
    h.set_random(kTwoRuns);
    open_allocation_menu(h);
    h.keys("N", "N");
    h.run();

    EXPECT_EQ(h.file(kOrder), "   1   4   5   2   3   4   3");
    EXPECT_EQ(allocated_count(h, 1), "  1");
    EXPECT_EQ(allocated_count(h, 2), "  1");
    EXPECT_EQ(allocated_count(h, 3), "  1");
    EXPECT_EQ(allocated_count(h, 4), "  0");
    EXPECT_EQ(allocated_project(h, 1), "  3");
    EXPECT_EQ(allocated_project(h, 2), "   ");
    EXPECT_EQ(allocated_project(h, 3), "   ");
    EXPECT_EQ(allocated_project(h, 4), "  1");
    EXPECT_EQ(allocated_project(h, 5), "  2");
    EXPECT_EQ(counter_record(h, 4), "   3");
    EXPECT_EQ(h.text(25, 76, 4), "   3");
}

TEST(AllocationRun, AFailedStepIsRetriedWithEnter) {
    Harness h;
    write_allocation_run_school(h);
    h.set_random(kTwoRuns);
    h.faults().arm(FileOp::Write, "ZAHLEN.SRT", dos::kDiskFull);
    open_allocation_menu(h);
    h.keys("N");
    h.run();
    // The run writes at its end, as one step.
    EXPECT_NE(h.row(12).find("Die verwendete Diskette/Festplatte ist voll! (Zeile 640)"), std::string::npos)
        << h.dump();

    Harness again;
    write_allocation_run_school(again);
    again.set_random(kTwoRuns);
    again.faults().arm(FileOp::Write, "ZAHLEN.SRT", dos::kDiskFull);
    open_allocation_menu(again);
    again.keys("N", Key::Enter);
    again.run();
    EXPECT_EQ(again.file(kOrder), "   4   5   2   1   3   4   3");
    EXPECT_EQ(allocated_project(again, 5), "  1");
    EXPECT_EQ(counter_record(again, 4), "   3");
}

TEST(AllocationRun, AProjectWithABlankMaximumReceivesNobody) {
    Harness h;
    h.projects({{"Theater", "Frau Abel", 5, 13, 1, 1, 1}, {"Zirkus", "Herr Bohm", 5, 13, 1, 4, 2}});
    h.students({{"Adler", "Anna", "7a", 1, 2, 0, 2},
                {"Berger", "Ben", "7b", 1, 2, 0, 1},
                {"Clausen", "Carl", "8a", 2, 1, 0, 2}});
    // Blanks in place of Zirkus's maximum, the last three characters of the
    // limits (bytes 91-100) of record 2.
    std::string projects = h.file(kProjectsFile);
    projects.replace(103 + 97, 3, "   ");
    h.write_file(kProjectsFile, projects);
    // Order 2 3 1: Ben takes Theater; Carl's first choice has no room, and
    // nobody can be moved into it to free Theater for Carl or Anna.
    h.set_random({0.5});
    open_allocation_menu(h);
    h.keys("N");
    h.run();

    EXPECT_EQ(h.project_record(2).substr(90, 10), " 513  1   ");
    EXPECT_EQ(allocated_count(h, 1), "  1");
    EXPECT_EQ(allocated_count(h, 2), "  0");
    EXPECT_EQ(allocated_project(h, 1), "   ");
    EXPECT_EQ(allocated_project(h, 2), "  1");
    EXPECT_EQ(allocated_project(h, 3), "   ");
    EXPECT_EQ(counter_record(h, 4), "   1");
}

// -------------------------------------------------------------------------
// What the user sees while the run works: every screen the run shows.

class ShowingConsole : public ScriptedConsole {
  public:
    void show(const Screen& screen) override {
        shown.push_back(screen);
        if (on_show) on_show(screen);
    }
    std::vector<Screen> shown;
    std::function<void(const Screen&)> on_show;
};

// The real program on the harness's drive root, with a console that keeps
// every screen shown.
struct WatchedRun {
    Harness h;
    ShowingConsole console;
    FixedClock clock{DateTime{1990, 3, 5, 10, 30, 0}};
    SequenceRandom random{kTwoRuns};
    std::unique_ptr<Machine> machine;

    WatchedRun() {
        write_allocation_run_school(h);
        machine = std::make_unique<Machine>(console, clock, random, h.root());
    }
    template <class... Keys>
    void run(const Keys&... keys) {
        (push(keys), ...);
        try {
            run_selvatrix(*machine, selvatrix_menus());
        } catch (const ScriptExhausted& stop) {
            last = stop.screen;
        }
    }
    void push(const Key& key) { console.push(key); }
    void push(const char* text) {
        for (char ch : cp(text)) console.push(Key::character(ch));
    }
    // The screens whose row 13 holds the text.
    std::vector<Screen> showing(std::string_view utf8) const {
        std::vector<Screen> screens;
        for (const Screen& screen : console.shown)
            if (screen.row_text(13).find(cp(utf8)) != std::string::npos) screens.push_back(screen);
        return screens;
    }
    Screen last;
};

struct StageWindow {
    const char* first_line;
    int left, columns, rows;
};

// Three rows, four columns wider than the text, centred on 80 columns with
// halves to the even column.
const StageWindow kStageWindows[] = {
    {"Stufe 1: Initialisieren der Dateien...", 20, 42, 3},
    {"Stufe 2: Lesen der Projektdaten...", 22, 38, 3},
    {"Stufe 3: Erzeugen eines Zufallsdatenfeldes...", 16, 49, 3},
    {"Stufe 4: Abspeichern des Zufallsdatenfeldes...", 16, 50, 3},
    {"Stufe 5: Lesen der Schülerdaten...", 22, 38, 3},
    {"Stufe 6: Schüler verteilen...", 24, 33, 3},
    {"Stufe 7: Abgleichen überflüssiger Zweitwahlen...", 15, 52, 3},
    {"Bitte warten Sie einen Moment...     ", 20, 41, 4},
};

TEST(AllocationRunScreen, ShowsEveryStageInItsWindowAtRow12) {
    WatchedRun run;
    run.run(Key::Enter, Key::Right, Key::Right, "N");

    for (const StageWindow& stage : kStageWindows) {
        SCOPED_TRACE(stage.first_line);
        std::vector<Screen> screens = run.showing(stage.first_line);
        ASSERT_FALSE(screens.empty());
        const Screen& screen = screens.front();
        int right = stage.left + stage.columns - 1, bottom = 12 + stage.rows - 1;
        std::string top = "┌";
        for (int i = 0; i < stage.columns - 2; ++i) top += "─";
        EXPECT_EQ(cp437::to_utf8(screen.text(12, stage.left, stage.columns)), top + "┐");
        EXPECT_EQ(screen.cell(bottom, stage.left).ch, 192);  // └
        EXPECT_EQ(screen.cell(bottom, right).ch, 217);       // ┘
        EXPECT_NE(screen.cell(12, stage.left - 1).ch, 196);
        EXPECT_EQ(screen.text(13, stage.left + 2, static_cast<int>(cp(stage.first_line).size())), cp(stage.first_line));
        EXPECT_EQ(screen.attr(13, stage.left + 2), 0x17) << "light grey on blue";
        EXPECT_EQ(screen.attr(12, stage.left), 0x17);
        EXPECT_EQ(cp437::to_utf8(screen.text(7, 30, 21)), "ZUTEILUNG DURCHFÜHREN");
        // Only one stage window at a time.
        EXPECT_EQ(screen.cell(16, 40).ch, ' ');
    }
    Screen closing = run.showing("Bitte warten Sie einen Moment...").front();
    EXPECT_EQ(cp437::to_utf8(closing.text(14, 22, 37)), "... ich schreibe die Zuteilungsdaten.");

    // The windows are gone when the run is over.
    EXPECT_EQ(run.last.row_text(12).find(cp("Stufe")), Text::npos);
}

TEST(AllocationRunScreen, TheAllocatedCounterGrowsWithEveryStudent) {
    WatchedRun run;
    run.run(Key::Enter, Key::Right, Key::Right, "N");

    // Set to 0 at the start although the files held 3 from before.
    EXPECT_EQ(run.showing("Stufe 1:").front().text(25, 76, 4), "   0"_cp);
    std::vector<Text> counter;
    for (const Screen& screen : run.showing("Stufe 6:")) counter.push_back(screen.text(25, 76, 4));
    EXPECT_EQ(counter, (std::vector<Text>{"   0"_cp, "   1"_cp, "   2"_cp, "   3"_cp, "   3"_cp, "   3"_cp}));
}

// The files of the data directory as they stand.
std::vector<std::string> allocation_files(Harness& h) {
    return {h.file(kCountersFile), h.file(kProjectsFile), h.file(kStudentsFile), h.file(kOrder)};
}

TEST(AllocationRunScreen, TheFilesKeepTheOldAllocationUntilTheRunEnds) {
    WatchedRun run;
    std::vector<std::string> before = allocation_files(run.h), at_final_write;
    run.console.on_show = [&](const Screen& screen) {
        if (screen.row_text(13).find("Bitte warten"_cp) == Text::npos || !at_final_write.empty()) return;
        at_final_write = allocation_files(run.h);
    };
    run.run(Key::Enter, Key::Right, Key::Right, "N");
    EXPECT_EQ(at_final_write, before);
    EXPECT_NE(allocation_files(run.h), before);
}

TEST(AllocationRunScreen, StudentsArePlacedInTheOrderItStoredNotInWhatChangedBehindIt) {
    WatchedRun run;
    // The run draws the order 4 5 2 1 3 and stores it; a file changed on the
    // disk during the run is neither read nor kept.
    run.console.on_show = [&](const Screen& screen) {
        if (screen.row_text(13).find("Stufe 5:"_cp) != Text::npos) run.h.write_file(kOrder, "   1   4   5   2   3");
    };
    run.run(Key::Enter, Key::Right, Key::Right, "N");

    WatchedRun untouched;
    untouched.run(Key::Enter, Key::Right, Key::Right, "N");
    EXPECT_EQ(run.h.file(kOrder).substr(0, 20), "   4   5   2   1   3");
    std::vector<std::string> placed = allocation_files(run.h), expected = allocation_files(untouched.h);
    placed.pop_back();
    expected.pop_back();
    EXPECT_EQ(placed, expected);
}

TEST(AllocationRunScreen, AWriteGivenUpAtTheEndLeavesTheOldAllocation) {
    WatchedRun run;
    std::vector<std::string> before = allocation_files(run.h);
    run.console.on_show = [&](const Screen& screen) {
        if (screen.row_text(13).find("Bitte warten"_cp) != Text::npos && !run.machine->faults.armed())
            run.machine->faults.arm(FileOp::Write, "SCHUELER.DAT", dos::kDiskFull);
    };
    // Esc answers the problem box of the final write.
    run.run(Key::Enter, Key::Right, Key::Right, "N", Key::Esc);

    EXPECT_EQ(allocation_files(run.h), before);
    EXPECT_EQ(run.last.text(25, 76, 4), "   3"_cp) << "the counter of the files again";
    EXPECT_EQ(cp437::to_utf8(run.last.text(4, 4, 8)), "Projekte");
}

}  // namespace
