/*
 * Runs the manual placing of students who have no project yet, from the menu to the end of the
 * dialog, and checks screens, data files, counter and printer output. Each test fills a Harness
 * with a small school, queues keys and calls run; the checks then see the state in which the keys
 * ran out. A later point of the dialog therefore needs a new Harness with the same school and a
 * longer row of keys. The print tests compare whole print jobs byte for byte, so the text helpers
 * have to stay in step with the students that write_remaining creates.
 */
#include <gtest/gtest.h>

#include "allocation/allocation_fields.h"
#include "support/harness.h"
#include "support/menu_keys.h"
#include "support/screen_checks.h"

namespace {

// Projects 1 and 2 have one place each, 3 is full. Anna, Dora and Gerd
// have no project; Gerd has no wishes.
void write_manual_distribution_school(Harness& h) {
    // The last two numbers of a row are the maximum and the places taken: Theater has 0 of 1,
    // Zirkus 1 of 2, Chor 1 of 1.
    h.projects({{"Theater", "Frau Abel", 5, 13, 1, 1, 0},
                {"Zirkus", "Herr Bohm", 5, 13, 1, 2, 1},
                {"Chor", "Frau Cramer", 5, 13, 1, 1, 1}});
    // The three wishes come before the allocated project, where 0 means none. Ben in 2 and Carl in
    // 3 agree with the counts above, so the counter of placed students starts at 2.
    h.students({{"Adler", "Anna", "7a", 1, 2, 3, 0},
                {"Berger", "Ben", "7b", 2, 1, 0, 2},
                {"Clausen", "Carl", "8a", 3, 1, 0, 3},
                {"Dietz", "Dora", "8b", 1, 3, 0, 0},
                {"Graf", "Gerd", "5a", 0, 0, 0, 0}});
}

// Queues the keys that lead into the dialog, so it has to be called before a test adds its own
// keys.
void open_distribution(Harness& h) {
    open_menu(h, Menu::Zuteilung);
    h.keys("M");
}

TEST(ManualDistribution, CollectsTheStudentsAndAsksForTheList) {
    Harness h;
    write_manual_distribution_school(h);
    open_distribution(h);
    h.run();
    EXPECT_TRUE(shows(h, 7, 30, "MANUELLE RESTVERTEILUNG"));
    EXPECT_TRUE(
        box_shown(h, {.name = "list question",
                      .top = 13,
                      .left = 5,
                      .rows = 4,
                      .columns = 72,
                      .attr = attrs::kHint,
                      .title_column = 0,
                      .title = "",
                      .lines = {{14, 7, "Möchten Sie eine Liste der noch zu verteilenden Schüler drucken j/n?"}},
                      .hint = nullptr}));
    // The waiting box is no longer up when the keys run out at the list question, so the screens
    // shown on the way are searched for it.
    bool waited = false;
    for (const Screen& screen : h.shown())
        waited = waited ||
                 region_shows(screen, 12, 21,
                              {"┌──────────────────────────────────────┐", "│ Bitte warten Sie einen Moment...     │",
                               "│ ... ich durchsuche die Schülerdatei. │", "└──────────────────────────────────────┘"});
    EXPECT_TRUE(waited);
}

TEST(ManualDistribution, NoAtTheListQuestionStartsThePlacingAtOnce) {
    Harness h;
    write_manual_distribution_school(h);
    open_distribution(h);
    h.keys("x", "n");  // other keys are ignored
    h.run();
    // Anna is the first student without a project. Below each of her wishes stand the places taken
    // and the maximum of that project, so the column of wish 2 reads 2, 1, 2.
    EXPECT_TRUE(shows(h, 9, 3, "Adler, Anna                7a"));
    EXPECT_TRUE(shows(h, 12, 37, "  1      2      3"));
    EXPECT_TRUE(shows(h, 14, 37, "  0      1      1"));
    EXPECT_TRUE(shows(h, 16, 37, "  1      2      1"));
    EXPECT_EQ(h.screen().cursor.row, 19);
    EXPECT_TRUE(h.printer_jobs().empty());
}

TEST(ManualDistribution, EachPlacementIsWrittenAtOnceAndCountsForTheNextStudent) {
    Harness h;
    write_manual_distribution_school(h);
    open_distribution(h);
    // Anna wished for project 1 and it has a free place, so Enter places her without a question.
    // With Ben and Carl that makes the counter 3.
    h.keys("N", "1", Key::Enter);
    h.run();
    // Dora's first wish is project 1, now full.
    EXPECT_TRUE(shows(h, 9, 3, "Dietz, Dora                8b"));
    EXPECT_TRUE(shows(h, 14, 37, "  1      1      0"));
    EXPECT_EQ(allocated_project(h, 1), "  1");
    EXPECT_EQ(allocated_count(h, 1), "  1");
    EXPECT_EQ(h.counter(4), 3);
    EXPECT_TRUE(shows(h, 25, 76, "   3"));

    // The first run stopped at Dora. This one repeats it and gives her project 1 too: she wished
    // for it, so the one objection is that Anna has just taken its only place.
    Harness next;
    write_manual_distribution_school(next);
    open_distribution(next);
    next.keys("N", "1", Key::Enter, "1", Key::Enter);
    next.run();
    EXPECT_TRUE(shows(next, 22, 7, "Dieses Projekt ist bereits durch die maximale Teilnehmerzahl belegt."));
}

TEST(ManualDistribution, EscPassesAStudentOverAndTheLastOneEndsIt) {
    Harness h;
    write_manual_distribution_school(h);
    // Taken before the run and compared below with the files of another Harness, which works
    // because the same function fills both with equal data.
    std::string students_before = h.file("A:\\DATEN\\SCHUELER.DAT");
    std::string projects_before = h.file("A:\\DATEN\\PROJEKTE.DAT");
    open_distribution(h);
    h.keys("N", Key::Esc, Key::Esc);
    h.run();
    // Gerd: no wishes, so every project is not wished.
    EXPECT_TRUE(shows(h, 9, 3, "Graf, Gerd                5a"));
    EXPECT_TRUE(shows(h, 12, 37, "  0      0      0"));
    EXPECT_TRUE(shows(h, 14, 37, "  0      0      0"));
    EXPECT_TRUE(shows(h, 16, 37, "  0      0      0"));

    Harness warned;
    write_manual_distribution_school(warned);
    open_distribution(warned);
    // Anna and Dora were passed over, so project 1 still has its place free and the missing wish
    // is the one reason to warn about Gerd.
    warned.keys("N", Key::Esc, Key::Esc, "1", Key::Enter);
    warned.run();
    EXPECT_TRUE(shows(warned, 22, 15, "Der/die Schüler(in) hat dieses Projekt nicht gewählt."));

    Harness done;
    write_manual_distribution_school(done);
    open_distribution(done);
    done.keys("N", Key::Esc, Key::Esc, Key::Esc);
    done.run();
    EXPECT_EQ(done.file("A:\\DATEN\\SCHUELER.DAT"), students_before);
    EXPECT_EQ(done.file("A:\\DATEN\\PROJEKTE.DAT"), projects_before);
    EXPECT_EQ(done.counter(4), 2);
    EXPECT_EQ(done.attr(4, 32), attrs::kTitleOpen);
}

TEST(ManualDistribution, TheCounterNeverRisesAboveTheStudentCount) {
    Harness h;
    write_manual_distribution_school(h);
    h.counters(-1, -1, -1, 4);  // says more are placed than the files hold
    open_distribution(h);
    // Anna takes project 1 and lifts the counter from 4 to 5. Dora's project 3 is wished but full,
    // so "j" is needed and its count goes from 1 to 2, above the maximum of 1. Her placement would
    // make the counter 6, but it stops at the five students. Esc passes Gerd over.
    h.keys("N", "1", Key::Enter, "3", Key::Enter, "j", Key::Esc);
    h.run();
    EXPECT_EQ(allocated_project(h, 1), "  1");
    EXPECT_EQ(allocated_project(h, 4), "  3");
    EXPECT_EQ(allocated_count(h, 3), "  2");  // the user insisted
    EXPECT_EQ(h.counter(4), 5);
    EXPECT_TRUE(shows(h, 25, 76, "   5"));
}

// n students without a project, named by their number.
void write_remaining(Harness& h, int n) {
    h.projects({{"Theater", "Frau Abel"}, {"Zirkus", "Herr Bohm"}, {"Chor", "Frau Cramer"}});
    // Zoe has a project and must not be listed. She takes record 1, so list number k belongs to
    // record k + 1.
    std::vector<StudentRow> rows = {{"Zander", "Zoe", "10a", 1, 2, 3, 1}};
    for (int i = 1; i <= n; ++i) rows.push_back({"Schüler" + std::to_string(i), "Vorname", "7b", i % 4, 2, 0, 0});
    h.students(rows);
}

// The list's lines as printed, the list header "SELVA-TRIX" first.
const std::string kListStart = cp_bytes(
    "\x0e               SELVA-TRIX\r\n"
    "\r\n"
    "\r\n"
    "\x1b"
    "E                     Liste der noch zu verteilenden Schüler\r\n"
    "\x1b"
    "F\r\n"
    "\r\n"
    "\r\n");
const std::string kColumnHeading =
    cp_bytes("   Nr. Name des Schülers                         Klasse/Kurs     EW   ZW   DW\r\n") + "   " +
    std::string(75, '_') + "\r\n\r\n";

// The expected line of list number k; the wishes k % 4, 2 and 0 repeat those of write_remaining.
// The blanks before the class shrink as the surname grows, which keeps the columns aligned:
// Schüler10 gets one blank fewer than Schüler9. The surname may not be longer than its 30 columns.
std::string entry(int k) {
    std::string surname = "Schüler" + std::to_string(k);
    char number[8];
    std::snprintf(number, sizeof number, "%4d", k);
    char wishes[16];
    std::snprintf(wishes, sizeof wishes, "%3d  %3d  %3d", k % 4, 2, 0);
    return cp_bytes("  " + std::string(number) + " " + surname + ", Vorname        " +
                    std::string(30 - cp(surname).size(), ' ') + "    7b    " + wishes + "\r\n");
}

// Starts a further page. It has 5 lines above the column heading where kListStart has 7, which is
// why later pages take 52 entries and the first one 50.
std::string page_break(int page) {
    return "\x0c\r\n\r\n" + std::string(38, ' ') + "- " + std::to_string(page) + " -\r\n\r\n\r\n" + kColumnHeading;
}

TEST(ManualDistribution, PrintsTheRemainingListFiftyEntriesOnTheFirstPage) {
    Harness h;
    h.header_line("SELVA-TRIX");
    write_remaining(h, 50);
    open_distribution(h);
    h.keys("J", "x", "e", "n");
    h.run();
    std::string expected = kListStart + kColumnHeading;
    for (int k = 1; k <= 50; ++k) expected += entry(k);
    // Entry 50 just fills the page, so the closing form feed follows it directly, with no second
    // page holding a bare heading.
    expected += "\x0c\r\n";
    ASSERT_EQ(h.printer_jobs().size(), 1u);
    EXPECT_EQ(h.printer_jobs()[0], expected);
    EXPECT_EQ(h.attr(4, 32), attrs::kTitleOpen);  // N ends it
    EXPECT_EQ(allocated_project(h, 2), "   ");
}

TEST(ManualDistribution, TheFiftyFirstEntryGoesOnPageTwoAfterTheNextSheetPrompt) {
    Harness h;
    h.header_line("SELVA-TRIX");
    write_remaining(h, 105);
    open_distribution(h);
    h.keys("J", "B", Key::Enter);
    h.run();
    // Single sheets: the prompt after the first form feed.
    EXPECT_TRUE(shows(h, 13, 17, "Papier einlegen, dann irgendeine Taste drücken."));

    Harness printed;
    printed.header_line("SELVA-TRIX");
    write_remaining(printed, 105);
    open_distribution(printed);
    // The two Enter keys get the list past its two page breaks, before entries 51 and 103. A
    // prompt after the closing form feed would be left waiting in place of the placing question.
    printed.keys("J", "B", Key::Enter, Key::Enter);
    printed.run();
    std::string expected = kListStart + kColumnHeading;
    for (int k = 1; k <= 105; ++k) {
        if (k == 51) expected += page_break(2);
        if (k == 103) expected += page_break(3);
        expected += entry(k);
    }
    expected += "\x0c\r\n";
    ASSERT_EQ(printed.printer_jobs().size(), 1u);
    EXPECT_EQ(printed.printer_jobs()[0], expected);
    // No prompt after the last form feed: the placing question follows.
    EXPECT_TRUE(box_shown(printed, {.name = "placing question",
                                    .top = 13,
                                    .left = 9,
                                    .rows = 4,
                                    .columns = 64,
                                    .attr = attrs::kHint,
                                    .title_column = 0,
                                    .title = "",
                                    .lines = {{14, 11, "Möchten Sie die Restverteilung jetzt sofort durchführen j/n?"}},
                                    .hint = nullptr}));

    Harness placing;
    placing.header_line("SELVA-TRIX");
    write_remaining(placing, 51);
    open_distribution(placing);
    // With "E" the break before entry 51 brings no paper prompt, so Enter reaches the placing
    // question, where it counts as yes.
    placing.keys("J", "E", Key::Enter);
    placing.run();
    EXPECT_TRUE(shows(placing, 9, 3, "Schüler1, Vorname"));
}

}  // namespace
