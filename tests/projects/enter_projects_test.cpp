/*
 * Drives the form for new projects with queued keys and checks the screen, the cursor and the
 * project and counter files. The form runs through topic, leader, lowest grade, highest grade,
 * minimum and maximum; a field has to hold a valid value before it can be left for another. Enter
 * at the maximum writes the project and its count once all fields are filled, then opens an empty
 * form. Esc at the topic leaves the form without saving it. Because a project reaches the file
 * only through a finished form, tests of single fields either fill in the rest or expect an empty
 * file.
 */
#include <gtest/gtest.h>

#include "data/colour_scheme.h"
#include "projects/project_steps.h"

namespace {

// Runs SELVA-TRIX into "Eingeben von Projektdaten" and then the steps.
void enter(Harness& h, const std::vector<Step>& steps) {
    h.keys(Key::Enter, "E");
    press(h, steps);
}

}  // namespace

TEST(EnterProjects, ShowsTitleLabelsAndTheTopicField) {
    Harness h;
    h.keys(Key::Enter, "E");
    h.run();
    EXPECT_EQ(h.text(7, 29, 23), " PROJEKTDATEN EINGEBEN ");
    EXPECT_EQ(h.text(11, 10, 6), "Thema:");
    EXPECT_EQ(h.text(13, 10, 14), "Projektleiter:");
    EXPECT_EQ(h.text(15, 10, 28), "Für Klassenstufen    bis   .");
    EXPECT_EQ(h.text(17, 10, 40), "Anzahl der Teilnehmer:    min        max");
    EXPECT_EQ(h.attr(17, 10), 0x07);
    EXPECT_EQ(h.text(21, 28, 26), "Zum Abbruch »ESC« drücken!");
    EXPECT_EQ(h.attr(21, 28), 0x25);
    EXPECT_EQ(h.attr(11, 17), 0x70);
    // The topic is 50 cells wide, columns 17 to 66; column 67 already has the normal colours
    // again.
    EXPECT_EQ(h.attr(11, 66), 0x70);
    EXPECT_EQ(h.attr(11, 67), 0x07);
    EXPECT_EQ(cursor(h), kTopic);
    EXPECT_TRUE(h.screen().cursor.visible);
}

TEST(EnterProjects, AcceptedValuesStandInBrightWhiteOnTheWorkArea) {
    Harness h;
    ColourScheme colours = selvatrix_default_colours();
    // Work colours other than the default show that an accepted value takes its background from
    // this group: 1 as background and 15 as bright white give 0x1F.
    colours[ColourGroup::Work] = {14, 1};
    h.write_file("A:\\STFARBEN.DAT", colour_scheme_text(colours));
    enter(h, {"Thema", Key::Enter, "Leiter", Key::Enter, "7", Key::Enter, "10", Key::Enter, "8", Key::Enter});
    h.run();
    EXPECT_EQ(h.text(11, 17, 50), padded("Thema", 50));
    EXPECT_EQ(h.attr(11, 17), 0x1F);
    // Last cell of the topic. The padding behind the text is recoloured too, not just the typed
    // letters.
    EXPECT_EQ(h.attr(11, 66), 0x1F);
    EXPECT_EQ(h.text(13, 25, 40), padded("Leiter", 40));
    EXPECT_EQ(h.attr(13, 64), 0x1F);
    // Left-aligned as typed, although the file stores the same grade right-aligned as " 7".
    EXPECT_EQ(h.text(15, 28, 2), "7 ");
    EXPECT_EQ(h.text(15, 35, 2), "10");
    EXPECT_EQ(h.attr(15, 36), 0x1F);
    EXPECT_EQ(h.text(17, 40, 3), "8  ");
    EXPECT_EQ(h.attr(17, 42), 0x1F);
    // The maximum is being edited: it starts as "0" in the input-mask colours.
    EXPECT_EQ(h.text(17, 51, 3), "0  ");
    EXPECT_EQ(h.attr(17, 51), 0x70);
    EXPECT_EQ(cursor(h), kMaximum);
    // The hint about Esc is gone, since Esc leaves the form from the topic but not from the
    // maximum.
    EXPECT_EQ(h.text(21, 10, 70), std::string(70, ' '));
}

TEST(EnterProjects, KeysOfTheLineEditorShapeTheTopic) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        const char* topic;
    };
    // Typing overwrites until Ins is pressed. In the insert case Home and Right put the cursor on
    // "b", and X pushes it along to give "aXbcd". End moves to the next blank after the cursor,
    // not to the end of the text: in "ab cd" that is the third cell, where X replaces the blank.
    // In the left and right case the cursor goes from behind "c" to "b" and then to "c", which X
    // overwrites. At the full width of 50 the surplus "y" and "z" are dropped and do not replace
    // the last x.
    const Case cases[] = {
        {"overwrite", {"Haus", Key::Home, "M"}, "Maus"},
        {"backspace", {"abc", Key::Backspace}, "ab"},
        {"delete", {"abcd", Key::Home, Key::Right, Key::Del}, "acd"},
        {"insert", {"abcd", Key::Home, Key::Right, Key::Ins, "X"}, "aXbcd"},
        {"end onto the next blank", {"ab cd", Key::Home, Key::End, "X"}, "abXcd"},
        {"left and right", {"abc", Key::Left, Key::Left, Key::Right, "X"}, "abX"},
        {"leading blanks stay", {"  ab"}, "  ab"},
        {"markers, frames and 127 are not typed", {"Ä░▒▓■║\x7f"}, "Ä"},
        {"typing stops at the width",
         {std::string(50, 'x') + "yz"},
         "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
        {"special character menu", {Key::F4, Key::Tab, Key::Tab, Key::Enter}, "ë"},
        {"special character menu wraps", {Key::F4, Key::Up, Key::Enter}, "@"},
    };
    for (const Case& c : cases) {
        Harness h;
        enter(h, c.steps);
        // Completes the other five fields, as the edited topic can be read from the file only
        // after the form has been saved.
        press(h, {Key::Enter, "L", Key::Enter, "7", Key::Enter, "9", Key::Enter, "1", Key::Enter, "20", Key::Enter});
        h.run();
        EXPECT_EQ(h.project_record(1).substr(0, 50), padded(c.topic, 50)) << c.name;
    }
}

TEST(EnterProjects, NavigationFollowsTheWayAFieldWasLeft) {
    struct Case {
        int filled;  // fields filled with Enter before the one under test
        std::vector<Step> steps;
        CursorAt next;
    };
    // Enter follows the order of the fields, while Up and Down treat each pair of numbers as two
    // columns: Down leads from the lowest grade to the minimum and from the highest grade to the
    // maximum, and Up leads back the same way. Both grades go up to the leader, both limits go
    // down to the topic, and Up from the topic wraps round to the maximum. F1 stays in the field,
    // as does Esc outside the topic. Enter at the maximum is not listed because it finishes the
    // form.
    const Case cases[] = {
        {0, {"T", Key::Enter}, kLeader},  {0, {"T", Key::Down}, kLeader},   {0, {"T", Key::Up}, kMaximum},
        {0, {"T", Key::F1}, kTopic},      {1, {"L", Key::Enter}, kLowest},  {1, {"L", Key::Down}, kLowest},
        {1, {"L", Key::Up}, kTopic},      {1, {"L", Key::Esc}, kLeader},    {1, {"L", Key::F1}, kLeader},
        {2, {"7", Key::Enter}, kHighest}, {2, {"7", Key::Down}, kMinimum},  {2, {"7", Key::Up}, kLeader},
        {2, {"7", Key::Esc}, kLowest},    {3, {"9", Key::Enter}, kMinimum}, {3, {"9", Key::Down}, kMaximum},
        {3, {"9", Key::Up}, kLeader},     {3, {"9", Key::F1}, kHighest},    {4, {"1", Key::Enter}, kMaximum},
        {4, {"1", Key::Down}, kTopic},    {4, {"1", Key::Up}, kLowest},     {4, {"1", Key::Esc}, kMinimum},
        {5, {"20", Key::Down}, kTopic},   {5, {"20", Key::Up}, kHighest},   {5, {"20", Key::Esc}, kMaximum},
        {5, {"20", Key::F1}, kMaximum},
    };
    for (const Case& c : cases) {
        Harness h;
        h.keys(Key::Enter, "E");
        fill_fields(h, c.filled);
        press(h, c.steps);
        h.run();
        EXPECT_EQ(cursor(h), c.next) << "field " << c.filled << ", step " << &c - cases;
        // Holds even for Down at the maximum with all six fields filled: moving on does not save,
        // that takes Enter.
        EXPECT_EQ(h.file(kProjectsFile), "") << "field " << c.filled << ", step " << &c - cases;
    }
}

TEST(EnterProjects, EscOrF1LeaveTheEditedTextBehindAndEditTheFieldAgain) {
    struct Case {
        const char* name;
        std::vector<Step> overtyped;  // a field with an accepted value, typed over
        CursorAt field;
        std::string shown;              // the accepted value, edited again
        std::vector<Step> after_enter;  // Enter takes it again; the rest finishes the form
    };
    // Each case accepts a value, moves away, returns and types over it. For the maximum, Up after
    // "20" goes to the highest grade, two Enters lead back through the minimum, and "5" turns "20
    // " into "50 ". Esc or F1 must then bring back "20 ". The keys in after_enter depend on how
    // far the form was filled, and all four cases end in the same record.
    const Case cases[] = {
        {"topic",
         {"Thema", Key::Enter, "Leiter", Key::Up, "X"},
         kTopic,
         padded("Thema", 50),
         {Key::Enter, Key::Enter, "7", Key::Enter, "9", Key::Enter, "1", Key::Enter, "20", Key::Enter}},
        {"leader",
         {"Thema", Key::Enter, "Leiter", Key::Enter, "7", Key::Up, "Neu"},
         kLeader,
         padded("Leiter", 40),
         {Key::Enter, Key::Enter, "9", Key::Enter, "1", Key::Enter, "20", Key::Enter}},
        {"lowest grade",
         {"Thema", Key::Enter, "Leiter", Key::Enter, "7", Key::Enter, "9", Key::Up, Key::Enter, "8"},
         kLowest,
         "7 ",
         {Key::Enter, Key::Enter, "1", Key::Enter, "20", Key::Enter}},
        // The maximum takes any number, an empty text as 0: F1 must not become one.
        {"maximum",
         {"Thema", Key::Enter, "Leiter", Key::Enter, "7", Key::Enter, "9", Key::Enter, "1", Key::Enter, "20", Key::Up,
          Key::Enter, Key::Enter, "5"},
         kMaximum,
         "20 ",
         {Key::Enter}},
    };
    for (const Case& c : cases) {
        for (const Key& key : {Key::Esc, Key::F1}) {
            if (c.field == kTopic && key == Key::Esc) continue;  // Esc there leaves the form
            const std::string name = std::string(c.name) + (key == Key::Esc ? ", Esc" : ", F1");
            Harness h;
            enter(h, c.overtyped);
            h.keys(key);
            h.run();
            EXPECT_EQ(cursor(h), c.field) << name;
            // size() counts bytes but text() counts screen cells, so the expected values here have
            // to stay plain ASCII.
            EXPECT_EQ(h.text(c.field.row, c.field.column, static_cast<int>(c.shown.size())), c.shown) << name;
            EXPECT_EQ(h.attr(c.field.row, c.field.column), 0x70) << name;

            // The first run stops to look at the screen. This one repeats the same keys and
            // finishes the form, so the file proves that the restored value is also the one taken,
            // not merely the one displayed.
            Harness taken;
            enter(taken, c.overtyped);
            taken.keys(key);
            press(taken, c.after_enter);
            taken.run();
            EXPECT_EQ(taken.file(kProjectsFile), project_bytes("Thema", "Leiter", " 7 9  1 20")) << name;
        }
    }
}

TEST(EnterProjects, RefusedValuesAreEditedAgain) {
    struct Case {
        const char* name;
        int filled;
        std::vector<Step> steps;
        CursorAt field;
    };
    // The check applies whichever way the field is left, so Up and Down are refused like Enter.
    // Number fields start as "0": Enter alone therefore tests zero, and Del first tests an empty
    // field. The allowed grades run from 5 to 13, which makes 4 and 14 the nearest refused ones.
    // An empty maximum is missing here because it counts as 0 and is accepted.
    const Case cases[] = {
        {"empty topic, Enter", 0, {Key::Enter}, kTopic},
        {"blank topic, Enter", 0, {"   ", Key::Enter}, kTopic},
        {"empty topic, Up", 0, {Key::Up}, kTopic},
        {"empty topic, Down", 0, {Key::Down}, kTopic},
        {"empty leader, Enter", 1, {Key::Enter}, kLeader},
        {"blank leader, Up", 1, {"  ", Key::Up}, kLeader},
        {"empty leader, Down", 1, {Key::Down}, kLeader},
        {"lowest grade below the setting", 2, {"4", Key::Enter}, kLowest},
        {"lowest grade above the setting", 2, {"14", Key::Down}, kLowest},
        {"lowest grade emptied, Up", 2, {Key::Del, Key::Up}, kLowest},
        {"lowest grade 0", 2, {Key::Enter}, kLowest},
        {"highest grade below the lowest", 3, {"6", Key::Enter}, kHighest},
        {"highest grade above the setting", 3, {"14", Key::Up}, kHighest},
        {"minimum 0", 4, {Key::Enter}, kMinimum},
        {"minimum emptied, Down", 4, {Key::Del, Key::Down}, kMinimum},
        {"negative maximum", 5, {"-1", Key::Enter}, kMaximum},
    };
    for (const Case& c : cases) {
        Harness h;
        h.keys(Key::Enter, "E");
        fill_fields(h, c.filled);
        press(h, c.steps);
        h.run();
        EXPECT_EQ(cursor(h), c.field) << c.name;
        EXPECT_EQ(h.file(kProjectsFile), "") << c.name;
    }
}

TEST(EnterProjects, RefusedNumberStartsAgainFromTheValueLastAccepted) {
    Harness h;
    // 12 is accepted on leaving with Up, and Enter at the leader returns to the grade. There 14
    // exceeds the upper limit of 13, so the field falls back to 12, neither keeping 14 nor
    // starting from 0.
    enter(h, {"T", Key::Enter, "L", Key::Enter, "12", Key::Up, Key::Enter, "14", Key::Enter});
    h.run();
    EXPECT_EQ(cursor(h), kLowest);
    EXPECT_EQ(h.text(15, 28, 2), "12");
}

TEST(EnterProjects, AcceptedLimitsAreWrittenAsTheyStand) {
    struct Case {
        const char* name;
        const char *lowest, *highest, *minimum, *maximum;
        const char* limits;
    };
    // The limits string holds two grades of 2 characters and two counts of 3, each right-aligned:
    // 5, 13, 1 and 20 become " 513  1 20". A maximum below the minimum is accepted, and so are
    // equal grades. Three blanks overwrite the initial "0" and are stored as 0.
    const Case cases[] = {
        {"maximum 0 closes the project", "7", "9", "8", "0", " 7 9  8  0"},
        {"maximum below the minimum", "7", "9", "8", "3", " 7 9  8  3"},
        {"grades at the settings", "5", "13", "1", "20", " 513  1 20"},
        {"one grade only", "11", "11", "10", "100", "1111 10100"},
        {"empty maximum", "7", "9", "8", "   ", " 7 9  8  0"},
    };
    for (const Case& c : cases) {
        Harness h;
        enter(h, {"T", Key::Enter, "L", Key::Enter, c.lowest, Key::Enter, c.highest, Key::Enter, c.minimum, Key::Enter,
                  c.maximum, Key::Enter});
        h.run();
        EXPECT_EQ(h.file(kProjectsFile), project_bytes("T", "L", c.limits)) << c.name;
        EXPECT_EQ(cursor(h), kTopic) << c.name;  // the next new form
        // The new form does not take over the limits of the project just saved.
        EXPECT_EQ(h.text(17, 40, 3) + h.text(17, 51, 3), std::string(6, ' ')) << c.name;
    }
}

TEST(EnterProjects, FormIsNotFinishedBeforeEveryFieldIsFilled) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        CursorAt sent_to;
    };
    // Each path reaches the maximum past an unfilled field, and Enter there leads to the first gap
    // instead of saving. In the second case Up goes from the lowest grade to the leader, the topic
    // and round to the maximum. Highest grade and minimum are both missing then, and the highest
    // grade comes first.
    const Case cases[] = {
        {"up from the topic", {"T", Key::Up, Key::Enter}, kLeader},
        {"highest grade skipped",
         {"T", Key::Enter, "L", Key::Enter, "7", Key::Up, Key::Up, Key::Up, Key::Enter},
         kHighest},
        {"minimum skipped", {"T", Key::Enter, "L", Key::Enter, "7", Key::Enter, "9", Key::Down, Key::Enter}, kMinimum},
    };
    for (const Case& c : cases) {
        Harness h;
        enter(h, c.steps);
        h.run();
        EXPECT_EQ(cursor(h), c.sent_to) << c.name;
        EXPECT_EQ(h.file(kProjectsFile), "") << c.name;
    }
}

TEST(EnterProjects, ThreeProjectsInOneRunTakeTheNextNumbers) {
    Harness h;
    h.projects({{"Alt", "Frau Alt", 5, 13, 1, 20}});
    std::string old = h.file(kProjectsFile);
    // Each project ends with Enter at the maximum, which opens the next form by itself. The
    // closing Esc therefore lands in the topic of a fourth, empty form and leads to the menu
    // without adding a record.
    enter(h, {"Töpfern",  Key::Enter, "Herr Müller", Key::Enter, "7",   Key::Enter,
              "10",       Key::Enter, "8",           Key::Enter, "20",  Key::Enter,  //
              "Schach",   Key::Enter, "Frau Weiß",   Key::Enter, "5",   Key::Enter,
              "6",        Key::Enter, "2",           Key::Enter, "12",
              Key::Enter,  //
              "Theater",  Key::Enter, "Frau Ober",   Key::Enter, "11",  Key::Enter,
              "13",       Key::Enter, "10",          Key::Enter, "100", Key::Enter,  //
              Key::Esc});
    h.run();
    // The existing project keeps its bytes and its place; new records are appended in the order of
    // entry.
    EXPECT_EQ(h.file(kProjectsFile), old + project_bytes("Töpfern", "Herr Müller", " 710  8 20") +
                                         project_bytes("Schach", "Frau Weiß", " 5 6  2 12") +
                                         project_bytes("Theater", "Frau Ober", "1113 10100"));
    EXPECT_EQ(h.file(kCountersFile), "   4" + std::string(12, ' '));
    EXPECT_EQ(h.text(25, 12, 3), "  4");
    EXPECT_NE(h.row(11).find("Eingeben von Projektdaten"), std::string::npos);  // back in the menu
}

TEST(EnterProjects, EscInTheFirstFormRewritesTheCountUnchanged) {
    Harness h;
    h.projects({{"Eins", "A"}, {"Zwei", "B"}});
    // Sets all four counts, so the other three are zeros here and not blanks, and must still be
    // zeros after the form is left.
    h.counters(2, 0, 0, 0);
    std::string projects = h.file(kProjectsFile);
    enter(h, {"Neu", Key::Esc});
    h.run();
    EXPECT_EQ(h.file(kProjectsFile), projects);
    EXPECT_EQ(h.file(kCountersFile), "   2   0   0   0");
}

TEST(EnterProjects, ProjectCountIsOnDiskAsSoonAsAProjectIsWritten) {
    Harness h;
    enter(h, {"T", Key::Enter, "L", Key::Enter, "7", Key::Enter, "9", Key::Enter, "1", Key::Enter, "20", Key::Enter});
    h.run();
    EXPECT_EQ(cursor(h), kTopic);  // the second form is open
    // The run ends with the second form still open, so the count cannot have waited for the return
    // to the menu. No counter file was set up, and the file holds just this first field of four
    // characters.
    EXPECT_EQ(h.file(kCountersFile), "   1");
    EXPECT_EQ(h.text(25, 12, 3), "  1");
}

TEST(EnterProjects, FailedWriteCanBeRetried) {
    const std::vector<Step> project = {"T", Key::Enter, "L", Key::Enter, "7",  Key::Enter,
                                       "9", Key::Enter, "1", Key::Enter, "20", Key::Enter};
    Harness h;
    // The fault hits the project file, not the counters. The empty counter file below therefore
    // shows that the count is written only after the record has succeeded.
    h.faults().arm(FileOp::Write, "PROJEKTE", dos::kWriteProtected);
    enter(h, project);
    h.run();
    EXPECT_NE(h.row(12).find("schreibgeschützt! (Zeile 410)"), std::string::npos) << h.dump();
    EXPECT_EQ(h.file(kProjectsFile), "");
    EXPECT_EQ(h.file(kCountersFile), "");  // no count for a project that is not there

    Harness retried;
    retried.faults().arm(FileOp::Write, "PROJEKTE", dos::kWriteProtected);
    enter(retried, project);
    // Enter at the error message repeats the write. It succeeds this time, and the entered values
    // are still there without being typed again.
    retried.keys(Key::Enter);
    retried.run();
    EXPECT_EQ(retried.file(kProjectsFile), project_bytes("T", "L", " 7 9  1 20"));
    EXPECT_EQ(retried.file(kCountersFile), "   1");
}

TEST(EnterProjects, WarnsOnceWhenAnAllocationExists) {
    Harness h;
    h.projects({{"Eins", "A"}});
    // The last number allocates the student to project 1, which is what brings up the warning; the
    // three before it are wishes.
    h.students({{"Meier", "Anna", "7a", 1, 0, 0, 1}});
    h.keys(Key::Enter, "E");
    h.run();
    EXPECT_EQ(h.text(11, 35, 10), " ACHTUNG! ");
    EXPECT_EQ(h.text(13, 15, 52), "Es wurde bereits eine Zuteilung durchgeführt. Um den");
    EXPECT_EQ(h.text(14, 15, 52), "neu  eingegebenen Projekte automatisch Schüler zuzu-");
    EXPECT_EQ(h.text(15, 15, 52), "ordnen, muß eine erneute Zuteilung veranlaßt werden.");
    EXPECT_EQ(h.text(17, 27, 27), " Irgendeine Taste drücken. ");
    EXPECT_EQ(h.attr(13, 15), 0x2F);

    Harness again;
    again.projects({{"Eins", "A"}});
    again.students({{"Meier", "Anna", "7a", 1, 0, 0, 1}});
    // "x" dismisses the warning. The first project is then completed, so that the check below sees
    // the second form, where the warning must not return.
    again.keys(Key::Enter, "E", "x");
    fill_fields(again, 5);
    again.keys("20", Key::Enter);
    again.run();
    EXPECT_EQ(cursor(again), kTopic);
    EXPECT_EQ(again.text(13, 15, 52).find("Zuteilung"), std::string::npos);
    EXPECT_EQ(again.file(kCountersFile), "   2   1   1   1");
}

TEST(EnterProjects, StartsAfterTheWishesNotice) {
    Harness h;
    h.projects({{"Eins", "A"}});
    // A student with a wish but no allocation brings up a different notice, and one key must be
    // enough to get from it to the form.
    h.students({{"Meier", "Anna", "7a", 1, 0, 0, 0}});
    h.keys(Key::Enter, "E", "x");
    h.run();
    EXPECT_EQ(h.text(7, 30, 21), "PROJEKTDATEN EINGEBEN");
    EXPECT_EQ(cursor(h), kTopic);
}
