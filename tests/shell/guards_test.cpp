/*
 * Checks which menu entries are refused for lack of data, with which box, and which ones merely
 * show a notice before they run. The expected boxes are spelled out cell by cell, and the tests
 * pair them with a menu and a hot key. check plays such a table against a school that a fill
 * function sets up, using a fresh Harness for each run so that no state carries over. Entries are
 * replaced by recorders or by functions that wait for a key, so the tests see whether an entry was
 * reached without running the real one.
 */
#include <gtest/gtest.h>

#include "support/harness.h"
#include "support/menu_keys.h"
#include "support/screen_checks.h"

namespace {

// Width is the text plus 4: 50 characters give 54 columns, centred from column 14, with the text
// two columns in at 16. The boxes below follow the same sum, so a changed text moves left, columns
// and the line's column together.
const ExpectedBox kNoStudents{.name = "no students",
                              .top = 12,
                              .left = 14,
                              .rows = 5,
                              .columns = 54,
                              .attr = attrs::kError,
                              .title_column = 30,
                              .title = " Unmögliche Auswahl ",
                              .lines = {{14, 16, "Es sind noch keine Schülerdaten eingegeben worden."}}};
const ExpectedBox kNoProjects{.name = "no projects",
                              .top = 12,
                              .left = 14,
                              .rows = 5,
                              .columns = 54,
                              .attr = attrs::kError,
                              .title_column = 30,
                              .title = " Unmögliche Auswahl ",
                              .lines = {{14, 16, "Es sind noch keine Projektdaten eingegeben worden."}}};
const ExpectedBox kNoWishes{.name = "no wishes",
                            .top = 12,
                            .left = 10,
                            .rows = 5,
                            .columns = 62,
                            .attr = attrs::kError,
                            .title_column = 30,
                            .title = " Unmögliche Auswahl ",
                            .lines = {{14, 12, "Es sind noch keine Wünsche von Schülern eingegeben worden."}}};
// 48 characters of text make 52 columns, starting at (80 - 52) / 2 + 1 = 15.
const ExpectedBox kNoAllocation{.name = "no allocation",
                                .top = 12,
                                .left = 15,
                                .rows = 5,
                                .columns = 52,
                                .attr = attrs::kError,
                                .title_column = 30,
                                .title = " Unmögliche Auswahl ",
                                .lines = {{14, 17, "Es ist noch keine Zuteilung durchgeführt worden."}}};
// Three lines need seven rows. The longest has 49 characters, giving 53 columns, and the three
// blanks that end the first line bring its 46 up to the same 49.
const ExpectedBox kAllAllocated{.name = "all allocated",
                                .top = 11,
                                .left = 14,
                                .rows = 7,
                                .columns = 53,
                                .attr = attrs::kError,
                                .title_column = 30,
                                .title = " Unmögliche Eingabe ",
                                .lines = {{13, 16, "Es sind bereits alle Schüler zugeteilt worden.   "},
                                          {14, 16, "Die Durchführung einer »Manuellen Restverteilung«"},
                                          {15, 16, "ist daher momentan nicht notwendig."}}};
// Here each line is centred by itself, so the shorter second and third start further right than
// the first.
const ExpectedBox kWishesNotice{.name = "wishes notice",
                                .top = 11,
                                .left = 13,
                                .rows = 7,
                                .columns = 56,
                                .attr = attrs::kError,
                                .title_column = 36,
                                .title = " Problem ",
                                .lines = {{13, 15, "Es ist schon Wünsche von Schülern eingegeben worden."},
                                          {14, 16, "Nach Hinzufügen neuer Projekte müssen die Schüler-"},
                                          {15, 23, "daten eventuell überarbeitet werden!"}}};
// A hint, not an error, hence the other colours. The middle line is the longest: 55 characters
// make 59 columns, and it starts two columns in from the left edge, at 13.
const ExpectedBox kAllocationNotice{.name = "allocation notice",
                                    .top = 11,
                                    .left = 11,
                                    .rows = 7,
                                    .columns = 59,
                                    .attr = attrs::kHint,
                                    .title_column = 35,
                                    .title = " ACHTUNG! ",
                                    .lines = {{13, 14, "Es ist schon eine Zuteilung durchgeführt worden. Nach"},
                                              {14, 13, "Eingabe neuer Schülerdaten muß erneut zugeteilt werden,"},
                                              {15, 16, "damit ALLE SCHÜLER berücksichtigt werden können."}}};

// One row of a table: what happens when the key is typed in that menu.
struct Refusal {
    Menu menu;
    const char* hot_key;
    const ExpectedBox* box;  // nullptr: the entry runs
};

// Chooses each entry twice: once to see its box, once more with a key to
// close it, after which the same menu must stand open again and nothing ran.
void check(const char* setting, void (*fill)(Harness&), const std::vector<Refusal>& cases) {
    for (const Refusal& c : cases) {
        SCOPED_TRACE(std::string(setting) + ", key " + c.hot_key);
        {
            // First run: nothing answers the box, so it must be on the screen and no entry may
            // have been called.
            Harness h;
            fill(h);
            Calls calls;
            open_menu(h, c.menu);
            h.keys(c.hot_key);
            h.run(calls.entries());
            if (c.box) {
                EXPECT_TRUE(box_shown(h, *c.box));
                EXPECT_TRUE(calls.list.empty());
            } else {
                // Without a box the entry must have run exactly once, and from the menu that was
                // opened.
                ASSERT_EQ(calls.list.size(), 1u);
                EXPECT_EQ(calls.list[0].first, c.menu);
            }
        }
        // An entry that runs has no box to close, so the second half does not apply to it.
        if (!c.box) continue;
        Harness h;
        fill(h);
        Calls calls;
        open_menu(h, c.menu);
        // The blank only closes the box. It must neither start the refused entry nor choose
        // another one.
        h.keys(c.hot_key, " ");
        h.run(calls.entries());
        EXPECT_TRUE(calls.list.empty());
        EXPECT_FALSE(frame_at(h, c.box->top, c.box->left, c.box->rows, c.box->columns));
        // Entry 1 highlighted in the menu that came back.
        Harness fresh;
        fill(fresh);
        open_menu(fresh, c.menu);
        // The same menu opened without typing a hot key serves as the model for the screen
        // comparison.
        fresh.run();
        EXPECT_EQ(h.dump(), fresh.dump());
        for (int row = 1; row <= 25; ++row)
            for (int column = 1; column <= 80; ++column)
                ASSERT_EQ(h.attr(row, column), fresh.attr(row, column)) << row << "," << column;
    }
}

}  // namespace

// With several things missing the table also fixes which box wins. In the Zuteilung menu "n"
// reports the missing wishes, while "a", "m", "u" and "d" report the missing students. For "m"
// this matters: with 0 of 0 students allocated, the box for a finished allocation must not appear.
TEST(Guards, EmptyDataDirectoryRefusesWhatNeedsData) {
    check("empty", [](Harness&) {},
          {
              {Menu::Projekte, "e", nullptr},
              {Menu::Projekte, "l", &kNoProjects},
              {Menu::Projekte, "d", &kNoProjects},
              {Menu::Projekte, "w", &kNoWishes},
              {Menu::Schueler, "e", nullptr},
              {Menu::Schueler, "t", &kNoStudents},
              {Menu::Schueler, "s", &kNoStudents},
              {Menu::Schueler, "d", &kNoStudents},
              {Menu::Schueler, "r", &kNoStudents},
              {Menu::Schueler, "w", &kNoStudents},
              {Menu::Zuteilung, "n", &kNoWishes},
              {Menu::Zuteilung, "a", &kNoStudents},
              {Menu::Zuteilung, "m", &kNoStudents},
              {Menu::Zuteilung, "u", &kNoStudents},
              {Menu::Zuteilung, "d", &kNoStudents},
              {Menu::Datenpfad, "a", nullptr},
              {Menu::Datenpfad, "k", nullptr},
              {Menu::Setup, "s", nullptr},
          });
}

// Once there are students the next gap is reported: "w" in the Schueler menu moves from missing
// students to missing projects, and "a" and "d" in the Zuteilung menu to the missing allocation.
TEST(Guards, StudentsWithoutWishes) {
    check("students, no wishes, no projects",
          [](Harness& h) {
              h.students({{"Abel", "Anna", "7a"}, {"Bode", "Ben", "8b"}});
          },
          {
              {Menu::Zuteilung, "n", &kNoWishes},
              {Menu::Zuteilung, "a", &kNoAllocation},
              {Menu::Zuteilung, "d", &kNoAllocation},
              {Menu::Schueler, "t", nullptr},
              {Menu::Schueler, "r", nullptr},
              {Menu::Schueler, "w", &kNoProjects},
              {Menu::Projekte, "w", &kNoWishes},
              {Menu::Projekte, "l", &kNoProjects},
          });
}

TEST(Guards, EveryStudentAllocated) {
    // The last two counters are wishes and allocated students. With 3 of 3 allocated only the
    // manual entry is refused, and the others still run.
    check("all allocated", [](Harness& h) { h.counters(2, 3, 3, 3); },
          {
              {Menu::Zuteilung, "m", &kAllAllocated},
              {Menu::Zuteilung, "n", nullptr},
              {Menu::Zuteilung, "a", nullptr},
              {Menu::Zuteilung, "u", nullptr},
              {Menu::Zuteilung, "d", nullptr},
          });
    // One student of three without a place is enough to open the manual entry again.
    check("one left", [](Harness& h) { h.counters(2, 3, 3, 2); }, {{Menu::Zuteilung, "m", nullptr}});
}

// A notice stands in front of the entry and lets it run after a key.
TEST(Guards, NoticesThenTheEntryRuns) {
    // Wishes exist in both cases, so the allocation count decides. The notice for new projects
    // appears at 0 allocated and not at 1, the one for new students at 1 and not at 0.
    struct Case {
        const ExpectedBox* box;
        Menu menu;
        const char* key;  // as typed the first time; lower case the second
        EntrySlot entry;
        int allocated_with_notice, allocated_without;
        bool clears_after_notice;  // or the function starts with the menu bar still standing
    };
    const Case cases[] = {
        {&kWishesNotice, Menu::Projekte, "e", &MenuEntries::enter_projects, 0, 1, false},
        {&kAllocationNotice, Menu::Schueler, "E", &MenuEntries::enter_students, 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box->name);
        Harness h;
        h.counters(2, 3, 3, c.allocated_with_notice);
        Calls calls;
        open_menu(h, c.menu);
        // The capital "E" of the second case shows that the hot key works in either case of
        // letter.
        h.keys(c.key);
        h.run(calls.entries());
        EXPECT_TRUE(box_shown(h, *c.box));
        EXPECT_TRUE(calls.list.empty());

        // Runs the entry once behind its notice and once directly, with the counters differing in
        // the allocated students alone.
        for (int allocated : {c.allocated_with_notice, c.allocated_without}) {
            bool notice = allocated == c.allocated_with_notice;
            Harness run;
            run.counters(2, 3, 3, allocated);
            MenuEntries entries;
            // Stands in for the real entry and waits, so the checks see the screen as the function
            // finds it.
            entries.*c.entry = waits_for_a_key();
            open_menu(run, c.menu);
            run.keys("e");
            // The notice takes one key. Sent without a notice, the blank would go to the waiting
            // function and end it before the checks.
            if (notice) run.keys(" ");
            run.run(entries);
            EXPECT_FALSE(frame_at(run, c.box->top, c.box->left, c.box->rows, c.box->columns)) << allocated;
            // After the projects notice the menu bar in row 4 is still there when the function
            // starts, so the blank-row checks below do not fit this run.
            if (notice && !c.clears_after_notice) {
                EXPECT_TRUE(shows(run, 4, 2, "  Projekte      Schüler       Zuteilung"));
                continue;
            }
            EXPECT_TRUE(row_is_blank(run, 4, 2, 78)) << allocated;
            // Row 13 held the first text line of either notice, so nothing of the box may remain
            // there.
            EXPECT_TRUE(row_is_blank(run, 13, 1, 80)) << allocated;
        }
    }
}
