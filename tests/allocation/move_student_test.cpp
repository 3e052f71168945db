/*
 * Runs the dialog that moves one student to another project: search text, hit, project number,
 * warnings, then back to the search prompt. Each test fills a Harness with a school of five
 * projects and five students, in places overwritten with special records, queues keys and checks
 * the screen, the files or the counter where the keys ran out. Two tables cover the branches:
 * kPlacementCases the answers to a typed project number, kSearchCases the hits of a search text. A
 * move touches the student's record, the counts of the old and the new project and, for a student
 * who had none, the counter of placed students, so the tests check these against each other.
 */
#include <gtest/gtest.h>

#include "allocation/allocation_fields.h"
#include "support/harness.h"
#include "support/menu_keys.h"
#include "support/screen_checks.h"

namespace {

// Project 1 is full, 2 and 4 have room, 3 is empty, 5 is full.
void write_move_student_school(Harness& h) {
    // The last two numbers are the maximum and the places taken. They have to agree with the
    // students below: Anna and Ben are in project 1, Carl in 2, Eva in 5.
    h.projects({{"Theater", "Frau Abel", 5, 13, 1, 2, 2},
                {"Zirkus", "Herr Bohm", 5, 13, 1, 3, 1},
                {"Chor", "Frau Cramer", 5, 13, 1, 1, 0},
                {"Schach", "Herr Dorn", 5, 13, 1, 2, 0},
                {"Werken", "Frau Ernst", 5, 13, 1, 1, 1}});
    // The last number is the allocated project. Four of the five students have one, so the counter
    // starts at 4, and Dora is the one whose placing can raise it.
    h.students({{"Adler", "Anna", "7a", 1, 2, 3, 1},
                {"Berger", "Ben", "7b", 1, 2, 0, 1},
                {"Clausen", "Carl", "8a", 2, 1, 0, 2},
                {"Dietz", "Dora", "8b", 0, 0, 0, 0},
                {"Eder", "Eva", "9a", 5, 4, 0, 5}});
}

// From the title window to the search prompt of "Schüler Umsetzen".
void open_move(Harness& h) {
    // These keys must be queued before the search text, so the tests call this ahead of their own
    // keys.
    open_menu(h, Menu::Zuteilung);
    h.keys("U");
}

TEST(MoveStudent, ShowsTheSearchPromptTheHitAndThePlacementDialog) {
    Harness h;
    write_move_student_school(h);
    open_move(h);
    h.run();
    EXPECT_TRUE(shows(h, 7, 33, "SCHÜLER UMSETZEN"));
    EXPECT_TRUE(shows(h, 10, 10, "Suchbegriff:"));
    EXPECT_TRUE(shows(h, 21, 28, "Zum Abbruch »ESC« drücken!"));
    EXPECT_EQ(h.attr(21, 28), attrs::kCommand);
    EXPECT_EQ(h.screen().cursor.row, 10);
    EXPECT_EQ(h.screen().cursor.column, 23);

    // Each further stage gets a new Harness that repeats the keys so far and adds the next ones.
    Harness hit;
    write_move_student_school(hit);
    open_move(hit);
    hit.keys("Adler", Key::Enter);
    hit.run();
    // "Adler, " + first name (15) + three blanks + class field (6): 31 characters.
    EXPECT_TRUE(frame_at(hit, 16, 24, 4, 35));
    EXPECT_EQ(hit.attr(16, 24), attrs::kHint);
    EXPECT_TRUE(shows(hit, 17, 26, "Adler, Anna                  7a"));
    EXPECT_TRUE(shows(hit, 18, 34, "Bearbeiten j/n?"));
    EXPECT_TRUE(shows(hit, 10, 23, "Adler                         "));
    EXPECT_EQ(hit.attr(10, 23), 15);
    // The hint about Esc goes away while a hit is shown, because Esc does not cancel there.
    EXPECT_TRUE(row_is_blank(hit, 21, 10, 60));

    Harness dialog;
    write_move_student_school(dialog);
    open_move(dialog);
    dialog.keys("Adler", Key::Enter, "j");
    dialog.run();
    EXPECT_TRUE(shows(dialog, 9, 3, "Adler, Anna                7a"));
    // Name and class end in column 31. The blanks from 32 to 77 belong to the same bar, so its
    // last column is checked for the same attribute as its first.
    EXPECT_TRUE(row_is_blank(dialog, 9, 32, 46));
    EXPECT_EQ(dialog.attr(9, 3), 15);
    EXPECT_EQ(dialog.attr(9, 77), 15);
    EXPECT_TRUE(shows(dialog, 10, 1, "  Der/die Schüler(in) war bisher Projekt Nr. 1 zugeteilt."));
    EXPECT_TRUE(shows(dialog, 12, 3, "Wünsche (Projekt-Nummern):          1      2      3"));
    EXPECT_TRUE(shows(dialog, 14, 3, "Bisherige Besetzung      :          2      1      0"));
    EXPECT_TRUE(shows(dialog, 16, 3, "Maximale Teilnehmerzahl  :          2      3      1"));
    EXPECT_TRUE(shows(dialog, 19, 3, "Der/die Schüler(in) wird Projekt Nr.     zugeteilt."));
    EXPECT_TRUE(shows(dialog, 21, 16, "»ESC« drücken, um diesen Schüler nicht zuzuteilen."));
    EXPECT_EQ(dialog.attr(21, 16), attrs::kCommand);
    EXPECT_EQ(dialog.screen().cursor.row, 19);
    // The text before the number field starts in column 3 and has 36 characters; after one blank
    // the field begins in column 40.
    EXPECT_EQ(dialog.screen().cursor.column, 40);
}

TEST(MoveStudent, AStudentWithoutWishesShowsNoughtsAndNoProject) {
    Harness h;
    write_move_student_school(h);
    open_move(h);
    h.keys("Dietz", Key::Enter, "j");
    h.run();
    EXPECT_TRUE(shows(h, 10, 3, "Der/die Schüler(in) war noch keinem Projekt zugeteilt."));
    // A wish of 0 names no project, so the places taken and the maximum below it are 0 as well.
    EXPECT_TRUE(shows(h, 12, 37, "  0      0      0"));
    EXPECT_TRUE(shows(h, 14, 37, "  0      0      0"));
    EXPECT_TRUE(shows(h, 16, 37, "  0      0      0"));
}

TEST(MoveStudent, AWishBeyondTheProjectCountShowsNoughtsForItsProject) {
    Harness h;
    write_move_student_school(h);
    // Replaces the five students with one whose first wish is 7, while there are five projects.
    // The wish is still shown as stored, but no project is looked up for it; wish 2 beside it
    // shows the real 1 of 3.
    h.students({{"Adler", "Anna", "7a", 7, 2, 0, 2}}, -1, 1);
    open_move(h);
    h.keys("Adler", Key::Enter, "j");
    h.run();
    EXPECT_TRUE(shows(h, 12, 37, "  7      2      0"));
    EXPECT_TRUE(shows(h, 14, 37, "  0      1      0"));
    EXPECT_TRUE(shows(h, 16, 37, "  0      3      0"));
}

// The two objections to a project number. When both apply, this one is asked first, and the next
// one follows once it has been answered with yes.
const char* const kNotWished = "Der/die Schüler(in) hat dieses Projekt nicht gewählt.";
const char* const kFull = "Dieses Projekt ist bereits durch die maximale Teilnehmerzahl belegt.";

// Anna (wishes 1, 2, 3; now in project 1) gets a project typed; the answers
// follow. Where the keys run out: a warning (its first line), the number
// field asked again, or the search prompt after the move.
struct PlacementCase {
    // Sent with Enter behind it, so an empty text stands for Enter alone.
    const char* typed;
    std::vector<const char*> answers;
    const char* warning;  // nullptr: no warning open
    // Looked at when warning is nullptr. If it is false as well, the move must have gone through
    // and the search prompt must be back.
    bool asked_again;     // the number field waits again
    const char* anna;     // her allocated project field afterwards
};

// Anna herself holds one of the two places in project 1, and typing 1 still counts as full.
// Project 4 has room but is not among her wishes. Project 5 fails on both grounds, so it takes two
// yes answers, and a no to the second question leaves her where she was. Numbers outside 1 to 5
// and text that is no number lead back to the field. In the rows that end with an open warning she
// is still in project 1, as nothing is written before the answer.
const PlacementCase kPlacementCases[] = {
    {"2", {}, nullptr, false, "  2"},                                                  // wished, with room
    {"1", {}, kFull, false, "  1"},                                                    // wished and full
    {"1", {"j"}, nullptr, false, "  1"},                                               // insisted
    {"1", {"N"}, nullptr, true, "  1"},      {"4", {}, kNotWished, false, "  1"},      // not wished, with room
    {"4", {"J"}, nullptr, false, "  4"},     {"4", {"x", "n"}, nullptr, true, "  1"},  // other keys are ignored
    {"5", {}, kNotWished, false, "  1"},                                               // neither: both in turn
    {"5", {"J"}, kFull, false, "  1"},       {"5", {"J", "J"}, nullptr, false, "  5"},
    {"5", {"J", "N"}, nullptr, true, "  1"}, {"0", {}, nullptr, true, "  1"},  // refused without a message
    {"6", {}, nullptr, true, "  1"},         {"-1", {}, nullptr, true, "  1"},
    {"x", {}, nullptr, true, "  1"},         {"", {}, nullptr, true, "  1"},
};

TEST(MoveStudent, ThePlacementDialogWarnsWhenTheProjectIsNotWishedOrFull) {
    for (const PlacementCase& c : kPlacementCases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\", " + std::to_string(c.answers.size()) + " answers");
        Harness h;
        write_move_student_school(h);
        open_move(h);
        h.keys("Adler", Key::Enter, "j", c.typed, Key::Enter);
        for (const char* answer : c.answers) h.keys(answer);
        h.run();
        if (c.warning) {
            // Centres the text in the box, which starts in column 5 and is 72 wide: 41 minus half
            // the length, rounded down. The 53 characters of kNotWished give 41 - 26 = 15, the 68
            // of kFull give 41 - 34 = 7.
            int column = (2 * 5 + 72) / 2 - static_cast<int>(cp(c.warning).size()) / 2;
            EXPECT_TRUE(
                box_shown(h, {.name = "warning",
                              .top = 21,
                              .left = 5,
                              .rows = 4,
                              .columns = 72,
                              .attr = attrs::kError,
                              .title_column = 36,
                              .title = " Problem ",
                              .lines = {{22, column, c.warning}, {23, 23, "Ist die Eingabe trotzdem korrekt j/n?"}},
                              .hint = nullptr}));
        } else if (c.asked_again) {
            // The blanks after "Nr." show that the refused number has been cleared from the field.
            EXPECT_TRUE(shows(h, 19, 3, "Der/die Schüler(in) wird Projekt Nr.     zugeteilt."));
            EXPECT_TRUE(shows(h, 21, 16, "»ESC« drücken, um diesen Schüler nicht zuzuteilen."));
            EXPECT_EQ(h.screen().cursor.column, 40);
        } else {
            EXPECT_TRUE(shows(h, 10, 10, "Suchbegriff:"));
            // The dialog's rows have to be emptied behind the search prompt. Row 21 is left out,
            // since the prompt puts its own hint there.
            for (int row = 11; row <= 20; ++row) EXPECT_TRUE(row_is_blank(h, row, 1, 80)) << row;
        }
        EXPECT_EQ(allocated_project(h, 1), c.anna);
    }
}

TEST(MoveStudent, MovingChangesBothCountsAndLeavesTheCounter) {
    Harness h;
    write_move_student_school(h);
    std::string students_before = h.file(kStudentsFile);
    open_move(h);
    // Carl did not wish for project 4, so "j" answers one warning; it has room, so no second one
    // follows. He leaves project 2 with 0 and brings 4 to 1. He was placed before, so the counter
    // stays at 4.
    h.keys("Clausen", Key::Enter, "j", "4", Key::Enter, "j");
    h.run();
    EXPECT_EQ(allocated_project(h, 3), "  4");
    EXPECT_EQ(allocated_count(h, 2), "  0");
    EXPECT_EQ(allocated_count(h, 4), "  1");
    EXPECT_EQ(h.counter(4), 4);
    EXPECT_TRUE(shows(h, 25, 76, "   4"));
    // Only Carl's allocated project changed.
    std::string students = h.file(kStudentsFile);
    // A student record is 63 bytes long and ends with the three characters of the project. Record
    // 3 covers offsets 126 to 188, so its project starts at 3 * 63 - 3 = 186. Comparing the whole
    // file then proves that no other byte changed.
    students_before.replace(3 * 63 - 3, 3, "  4");
    EXPECT_EQ(students, students_before);
}

TEST(MoveStudent, MovingToTheSameProjectLeavesEverythingAsItWas) {
    Harness h;
    write_move_student_school(h);
    std::string students_before = h.file(kStudentsFile), projects_before = h.file(kProjectsFile);
    open_move(h);
    // Project 1 is full, so the move needs a "j". Taking Anna out and putting her in again both
    // change the same count, which has to end at 2; working from a count read before the first
    // change would leave it one off.
    h.keys("Adler", Key::Enter, "j", "1", Key::Enter, "j");
    h.run();
    EXPECT_TRUE(shows(h, 10, 10, "Suchbegriff:"));
    EXPECT_EQ(h.file(kStudentsFile), students_before);
    EXPECT_EQ(h.file(kProjectsFile), projects_before);
}

TEST(MoveStudent, PlacingAStudentWithoutAProjectRaisesTheCounter) {
    Harness h;
    write_move_student_school(h);
    open_move(h);
    // Dora has no wishes, so one "j" is needed; project 3 is empty. There is no old project to
    // take a place from, and the counter goes from 4 to 5.
    h.keys("Dietz", Key::Enter, "j", "3", Key::Enter, "j");
    h.run();
    EXPECT_EQ(allocated_project(h, 4), "  3");
    EXPECT_EQ(allocated_count(h, 3), "  1");
    EXPECT_EQ(h.counter(4), 5);
    EXPECT_TRUE(shows(h, 25, 76, "   5"));
}

TEST(MoveStudent, ACountAlreadyNoughtStaysNought) {
    Harness h;
    write_move_student_school(h);
    // Replaces the projects just written; the rows differ from them in the last count, that of
    // Eva's project.
    h.projects({{"Theater", "Frau Abel", 5, 13, 1, 2, 2},
                {"Zirkus", "Herr Bohm", 5, 13, 1, 3, 1},
                {"Chor", "Frau Cramer", 5, 13, 1, 1, 0},
                {"Schach", "Herr Dorn", 5, 13, 1, 2, 0},
                {"Werken", "Frau Ernst", 5, 13, 1, 1, -1}});
    open_move(h);
    // Project 4 is Eva's second wish and has room, so no question comes up. Taking her out of
    // project 5 must not push its count below 0.
    h.keys("Eder", Key::Enter, "j", "4", Key::Enter);
    h.run();
    EXPECT_EQ(allocated_project(h, 5), "  4");
    EXPECT_EQ(allocated_count(h, 5), "  0");
    EXPECT_EQ(allocated_count(h, 4), "  1");
}

TEST(MoveStudent, AnOldProjectBeyondTheProjectCountNamesNoRecord) {
    Harness h;
    write_move_student_school(h);
    // Anna's old project is 9, but there are five. The place she leaves can be taken from no
    // record, while project 2 still gains one and goes from 1 to 2.
    h.students({{"Adler", "Anna", "7a", 1, 2, 3, 9}}, -1, 1);
    std::string projects_before = h.file(kProjectsFile);
    open_move(h);
    h.keys("Adler", Key::Enter, "j", "2", Key::Enter);
    h.run();
    EXPECT_TRUE(shows(h, 10, 10, "Suchbegriff:"));
    EXPECT_EQ(allocated_project(h, 1), "  2");
    std::string projects = h.file(kProjectsFile);
    // A count written to a record 9 would have made the file longer, so an unchanged size shows
    // that none was added.
    ASSERT_EQ(projects.size(), projects_before.size());
    EXPECT_EQ(allocated_count(h, 2), "  2");
    EXPECT_EQ(h.counter(4), 1);
}

TEST(MoveStudent, EscInTheDialogWritesNothing) {
    Harness h;
    write_move_student_school(h);
    std::string students_before = h.file(kStudentsFile), projects_before = h.file(kProjectsFile);
    open_move(h);
    // Esc comes in place of Enter, so the 2 already typed is dropped together with the dialog.
    h.keys("Adler", Key::Enter, "j", "2", Key::Esc);
    h.run();
    EXPECT_TRUE(shows(h, 10, 10, "Suchbegriff:"));
    EXPECT_EQ(h.file(kStudentsFile), students_before);
    EXPECT_EQ(h.file(kProjectsFile), projects_before);
}

// The hits of a search text, with exact case, in record order; N passes
// one over. Where the keys run out: the next hit, or the no-hit message.
struct SearchCase {
    const char* term;
    // The number of hits answered with "n" before the one that is checked.
    int passed;
    const char* shown;  // the hit's line, or nullptr for the message
    int column;         // where the centred line starts
};

// Three students contain "er": Adler, Berger and Eder, so passing all three brings the message.
// The columns follow 41 minus half the line's length, with a half going to the even number: 31
// characters give 25.5 and so 26, 32 give 25, 33 give 24.5 and so 24.
const SearchCase kSearchCases[] = {
    {"er", 0, "Adler, Anna                  7a", 26},   // at the end of a word
    {"er", 1, "Berger, Ben                   7b", 25},  // in the middle
    {"er", 2, "Eder, Eva                   9a", 26},     {"er", 3, nullptr, 0}, {"ER", 0, nullptr, 0},  // exact case
    {"8", 0, "Clausen, Carl                  8a", 24},    // the class label
    {"Ev", 0, "Eder, Eva                   9a", 26},      // the first name
    {" Dora", 0, "Dietz, Dora                  8b", 26},  // the surname's blanks, then the first name
};

TEST(MoveStudent, TheSearchTextMatchesAnywhereWithExactCase) {
    for (const SearchCase& c : kSearchCases) {
        SCOPED_TRACE(std::string("\"") + c.term + "\", " + std::to_string(c.passed) + " passed");
        Harness h;
        write_move_student_school(h);
        open_move(h);
        h.keys(c.term, Key::Enter);
        for (int i = 0; i < c.passed; ++i) h.keys("n");
        h.run();
        if (c.shown) {
            EXPECT_TRUE(shows(h, 17, c.column, c.shown));
            // The frame adds a border and one blank on either side, so it starts two columns
            // before the text and is four wider.
            EXPECT_TRUE(frame_at(h, 16, c.column - 2, 4, static_cast<int>(cp(c.shown).size()) + 4));
        } else {
            EXPECT_TRUE(box_shown(h, {.name = "no further hit",
                                      .top = 17,
                                      .left = 10,
                                      .rows = 4,
                                      .columns = 61,
                                      .attr = attrs::kError,
                                      .title_column = 36,
                                      .title = " Problem ",
                                      .lines = {{18, 12, "Das Suchargument trifft auf keinen (weiteren) Schüler zu."},
                                                {19, 28, "Irgendeine Taste drücken."}},
                                      .hint = nullptr}));
        }
    }
}

TEST(MoveStudent, AfterTheNoHitMessageTheSearchPromptComesAgainAndEscEnds) {
    Harness h;
    write_move_student_school(h);
    open_move(h);
    // The "x" closes the message and is used up by it: the cursor is back at the first column of
    // the field, with nothing typed.
    h.keys("Zorn", Key::Enter, "x");
    h.run();
    EXPECT_TRUE(shows(h, 10, 10, "Suchbegriff:"));
    EXPECT_TRUE(shows(h, 21, 28, "Zum Abbruch »ESC« drücken!"));
    EXPECT_EQ(h.screen().cursor.column, 23);

    Harness esc;
    write_move_student_school(esc);
    open_move(esc);
    // If the empty text were taken as a search, Esc would meet a hit or the message and not end
    // the dialog.
    esc.keys(Key::Enter, Key::Esc);  // an empty text is asked again
    esc.run();
    EXPECT_TRUE(shows(esc, 4, 32, "Zuteilung"));
    EXPECT_EQ(esc.attr(4, 32), attrs::kTitleOpen);
    EXPECT_TRUE(row_is_blank(esc, 7, 1, 80));
}

// F1 leaves the field with its marker "■" as the search text; no typed
// name holds it, so the search ends in the no-hit message.
TEST(MoveStudent, FOneSearchesForItsMarker) {
    Harness h;
    write_move_student_school(h);
    open_move(h);
    // No Enter follows, because F1 ends the field by itself and starts the search.
    h.keys(Key::F1);
    h.run();
    EXPECT_TRUE(shows(h, 18, 12, "Das Suchargument trifft auf keinen (weiteren) Schüler zu."));
    EXPECT_TRUE(shows(h, 10, 23, "■                             "));
    EXPECT_EQ(h.attr(10, 23), 15);
    EXPECT_TRUE(row_is_blank(h, 21, 10, 60));
}

TEST(MoveStudent, EveryKeyButNSelectsTheHit) {
    // Esc is in the list because it cancels at the search prompt and in the placement dialog, but
    // here it selects the student like the other keys.
    for (Key key : {Key::Esc, Key::Enter, Key::character('J'), Key::character('x')}) {
        Harness h;
        write_move_student_school(h);
        open_move(h);
        h.keys("Adler", Key::Enter, key);
        h.run();
        EXPECT_TRUE(shows(h, 19, 3, "Der/die Schüler(in) wird Projekt Nr.")) << key.bytes;
    }
}

}  // namespace
