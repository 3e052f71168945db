/*
 * Plays keys into a Harness for the project change and delete screen, then checks the screen, the
 * cursor and the data files. Tests set up their files first, queue keys through change() and call
 * run(); the checks see the state in which the keys ran out. A valid project number leads to the
 * choice between changing and deleting, and from there to the form, a deletion or a refusal. A
 * finished or abandoned form and a completed deletion all lead back to the number, so a cursor at
 * kNumber marks the end of a round.
 */
#include <gtest/gtest.h>

#include "data/colour_scheme.h"
#include "projects/project_steps.h"

namespace {

// Row, then column. The label fills columns 3 to 31, so the three-cell number field covers 33 to
// 35.
constexpr CursorAt kNumber{9, 33};

// Topic, leader, lowest and highest grade, minimum, maximum. Expected records and texts below
// repeat these values, so a change here must be carried into them.
const std::vector<ProjectRow> kFive = {
    {"Eins", "Herr A", 5, 13, 1, 20}, {"Zwei", "Frau B", 7, 10, 8, 20}, {"Drei", "Herr C", 5, 8, 2, 10},
    {"Vier", "Frau D", 9, 13, 3, 15}, {"Fünf", "Herr E", 6, 7, 4, 12},
};

// Runs SELVA-TRIX into "Ändern/Löschen von Projektdaten" and then the steps.
void change(Harness& h, const std::vector<Step>& steps) {
    h.keys(Key::Enter, "L");
    // Nothing is checked or run here: the caller still has to call run(), and may queue further
    // keys before it, such as the answer to a question.
    press(h, steps);
}

// Joins the records in the order given. Taken before the run, {1, 3, 4, 5} serves both as the
// untouched rest after a change and as the expected front of the file after project 2 is deleted.
std::string records(const Harness& h, std::initializer_list<int> numbers) {
    std::string bytes;
    for (int n : numbers) bytes += h.project_record(n);
    return bytes;
}

}  // namespace

TEST(ChangeProjects, AsksForTheNumberUnderTheTitle) {
    Harness h;
    h.projects(kFive);
    change(h, {});
    h.run();
    EXPECT_EQ(h.text(7, 27, 29), " PROJEKTDATEN ÄNDERN/LÖSCHEN ");
    EXPECT_EQ(h.text(9, 3, 29), "Laufende Nummer (laut Liste):");
    EXPECT_EQ(h.attr(9, 3), 0x07);
    EXPECT_EQ(h.text(17, 10, 40), "Anzahl der Teilnehmer:    min        max");
    EXPECT_EQ(h.text(21, 28, 26), "Zum Abbruch »ESC« drücken!");
    EXPECT_EQ(h.attr(21, 28), 0x25);
    EXPECT_EQ(h.attr(9, 33), 0x70);
    EXPECT_EQ(h.attr(9, 35), 0x70);
    // First cell behind the field, back in the normal colours: the field is exactly three cells
    // wide.
    EXPECT_EQ(h.attr(9, 36), 0x07);
    EXPECT_EQ(cursor(h), kNumber);
}

TEST(ChangeProjects, NumbersOutsideTheListAreAskedAgain) {
    // With five projects, 0 and 6 are the nearest numbers outside the range. The last entry shows
    // that Up and Down do not leave the field or pick a number.
    const std::vector<Step> refused[] = {{"0", Key::Enter},
                                         {"6", Key::Enter},
                                         {Key::Enter},
                                         {"x", Key::Enter},
                                         {"-2", Key::Enter},
                                         {Key::F1},
                                         {Key::Up, Key::Down, Key::Enter}};
    for (const std::vector<Step>& steps : refused) {
        Harness h;
        h.projects(kFive);
        change(h, steps);
        h.run();
        // steps refers into the array, so the pointer difference is the index of the failing
        // entry.
        EXPECT_EQ(cursor(h), kNumber) << &steps - refused;
        // A blank topic row shows that no project was loaded for the refused number.
        EXPECT_EQ(h.text(11, 17, 50), std::string(50, ' ')) << &steps - refused;
        EXPECT_EQ(h.text(21, 28, 26), "Zum Abbruch »ESC« drücken!") << &steps - refused;
    }
}

TEST(ChangeProjects, ShowsTheChosenProjectAndAsksWhatToDo) {
    Harness h;
    ColourScheme colours = selvatrix_default_colours();
    // Yellow on blue differs from the default, so the checks can tell whether shown values take
    // the background of the work area: 0x1F is background 1 with bright white 15. The number keeps
    // background 0, hence 0x0F.
    colours[ColourGroup::Work] = {14, 1};
    h.write_file("A:\\STFARBEN.DAT", colour_scheme_text(colours));
    h.projects(kFive);
    change(h, {"2", Key::Enter});
    h.run();
    EXPECT_EQ(h.text(9, 33, 3), "2  ");
    EXPECT_EQ(h.attr(9, 33), 0x0F);
    EXPECT_EQ(h.attr(9, 35), 0x0F);
    EXPECT_EQ(h.text(11, 17, 50), padded("Zwei", 50));
    EXPECT_EQ(h.attr(11, 66), 0x1F);
    EXPECT_EQ(h.text(13, 25, 40), padded("Frau B", 40));
    // Values read from the file appear right-aligned as they are stored, whereas a number being
    // typed stands at the left of its field.
    EXPECT_EQ(h.text(15, 28, 2), " 7");
    EXPECT_EQ(h.text(15, 35, 2), "10");
    EXPECT_EQ(h.text(17, 40, 3), "  8");
    EXPECT_EQ(h.text(17, 51, 3), " 20");
    EXPECT_EQ(h.attr(17, 53), 0x1F);
    EXPECT_EQ(h.text(19, 12, 3), "┌──");
    EXPECT_EQ(h.text(20, 14, 53), "Möchten Sie die Projektdaten «ä»ndern oder «l»öschen?");
    EXPECT_EQ(h.attr(20, 14), 0x2F);
    EXPECT_EQ(h.text(21, 66, 3), "──┘");
}

TEST(ChangeProjects, AnyKeyButLOpensTheFormOfTheProject) {
    // Esc does not cancel at this question. The extended key carries the code of 'L' but is not
    // the letter, so it must not delete anything.
    for (Key key : {Key::character('a'), Key::Esc, Key::Enter, Key::extended('L')}) {
        Harness h;
        h.projects(kFive);
        change(h, {"2", Key::Enter, key});
        h.run();
        EXPECT_EQ(cursor(h), kTopic);
        EXPECT_EQ(h.text(11, 17, 6), "Zwei  ");
        EXPECT_EQ(h.attr(11, 17), 0x70);
        // Five records of 103 bytes: 50 topic, 40 leader, 2 + 2 grades, 3 + 3 limits and 3 for the
        // allocated count.
        EXPECT_EQ(h.file(kProjectsFile).size(), 5u * 103);
    }
}

TEST(ChangeProjects, FinishedFormRewritesTheProjectAndAsksAgain) {
    Harness h;
    h.projects(kFive);
    std::string others = records(h, {1, 3, 4, 5});
    // Enter alone keeps a field. "Herr C" covers all six letters of "Frau B", and "15" both digits
    // of "20", so nothing of the old values remains behind the new text.
    change(h, {"2", Key::Enter, "a", Key::Enter, "Herr C", Key::Enter, Key::Enter, Key::Enter, Key::Enter, "15",
               Key::Enter});
    h.run();
    EXPECT_EQ(h.project_record(2), project_bytes("Zwei", "Herr C", " 710  8 15"));
    EXPECT_EQ(records(h, {1, 3, 4, 5}), others);
    EXPECT_EQ(h.file(kCountersFile), "   5" + std::string(12, ' '));
    EXPECT_EQ(cursor(h), kNumber);
    // 50 topic cells and 3 maximum cells, all blank: the form is cleared before the next number is
    // asked for.
    EXPECT_EQ(h.text(11, 17, 50) + h.text(17, 51, 3), std::string(53, ' '));
}

TEST(ChangeProjects, EscInTheTopicKeepsTheProject) {
    Harness h;
    h.projects(kFive);
    std::string before = h.file(kProjectsFile);
    // Both fields are altered and left normally, the topic with Enter and the leader with Up,
    // before Esc is pressed. Even values the form has already accepted must therefore stay out of
    // the file.
    change(h, {"3", Key::Enter, "a", "Neu", Key::Enter, "X", Key::Up, Key::Esc});
    h.run();
    EXPECT_EQ(h.file(kProjectsFile), before);
    EXPECT_EQ(cursor(h), kNumber);
}

TEST(ChangeProjects, DeletingProjectTwoOfFiveMovesTheRestDown) {
    Harness h;
    h.projects(kFive);
    std::string moved = records(h, {1, 3, 4, 5});
    change(h, {"2", Key::Enter, "l"});
    h.run();
    // The file keeps its length of 515 bytes. Records 3 to 5 move up one place each and the freed
    // last record is filled with blanks.
    EXPECT_EQ(h.file(kProjectsFile), moved + std::string(103, ' '));
    EXPECT_EQ(h.file(kCountersFile), "   4" + std::string(12, ' '));  // at once, before the next number
    EXPECT_EQ(h.text(25, 12, 3), "  4");
    EXPECT_EQ(cursor(h), kNumber);
    EXPECT_EQ(h.text(11, 17, 50), std::string(50, ' '));

    // The file still has room for five records after the deletion, so the range check has to
    // follow the lowered count of 4. This run also deletes with a capital L.
    Harness next;
    next.projects(kFive);
    change(next, {"2", Key::Enter, "L", "5", Key::Enter});
    next.run();
    EXPECT_EQ(cursor(next), kNumber);  // 5 is no longer a project
    EXPECT_EQ(next.text(11, 17, 50), std::string(50, ' '));
}

TEST(ChangeProjects, DeletionIsRefusedWhileWishesOrAnAllocationExist) {
    struct Case {
        const char* name;
        int wishes, allocated;
    };
    // The student row is the same in both cases and only the two counts passed along differ, so
    // either count alone has to block the deletion.
    for (const Case& c : {Case{"wishes", 1, 0}, Case{"allocation", 0, 1}}) {
        Harness h;
        h.projects(kFive);
        h.students({{"Meier", "Anna", "7a", 2, 3, 4, 0}}, c.wishes, c.allocated);
        std::string before = h.file(kProjectsFile);
        change(h, {"2", Key::Enter, "L"});
        h.run();
        EXPECT_EQ(h.text(15, 36, 9), " Problem ") << c.name;
        EXPECT_EQ(h.text(16, 10, 61), "Es sind bereits Wünsche eingegeben; die vollständige Löschung") << c.name;
        EXPECT_EQ(h.text(17, 10, 61), "des Projektes ist daher nicht mehr möglich. Um die Verteilung") << c.name;
        EXPECT_EQ(h.text(18, 10, 61), "von Schülern auf dieses Projekt zu verhindern, setzen Sie die") << c.name;
        EXPECT_EQ(h.text(19, 10, 60), "maximale Teilnehmerzahl über die Funktion »Ändern« auf Null.") << c.name;
        EXPECT_EQ(h.text(20, 27, 27), " Irgendeine Taste drücken. ") << c.name;
        EXPECT_EQ(h.attr(16, 10), 0x5F) << c.name;
        EXPECT_EQ(h.file(kProjectsFile), before) << c.name;
    }
}

TEST(ChangeProjects, RefusedDeletionOpensTheFormToCloseTheProject) {
    Harness h;
    h.projects(kFive);
    h.students({{"Meier", "Anna", "7a", 2, 3, 4, 0}});
    // "x" dismisses the message and the form opens at the topic. Up goes from there straight to
    // the maximum, and Enter finishes the form because the loaded project already fills the other
    // fields.
    change(h, {"2", Key::Enter, "L", "x", Key::Up, "0  ", Key::Enter});
    h.run();
    EXPECT_EQ(h.project_record(2), project_bytes("Zwei", "Frau B", " 710  8  0"));
    EXPECT_EQ(h.file(kCountersFile), "   5   1   1   0");
    EXPECT_EQ(cursor(h), kNumber);
}

TEST(ChangeProjects, OldGradesOutsideTheRangeDoNotStopClosingAProject) {
    Harness h;
    // Grades 3 and 4 lie below the lowest grade that can be entered, 5. Going directly to the
    // maximum leaves them unedited, and they must be written back as they were.
    h.projects({{"Alt", "Herr X", 3, 4, 1, 20}});
    change(h, {"1", Key::Enter, "a", Key::Up, "0  ", Key::Enter});
    h.run();
    EXPECT_EQ(h.project_record(1), project_bytes("Alt", "Herr X", " 3 4  1  0"));
}

namespace {

// Project 2 holds students 1 and 3; student 2 is in project 1.
void allocated_fixture(Harness& h) {
    std::vector<ProjectRow> projects = kFive;
    // These counts have to agree with the last number of the student rows below, which names the
    // project a student is allocated to: one student in project 1, two in project 2.
    projects[0].allocated = 1;
    projects[1].allocated = 2;
    h.projects(projects);
    h.students(
        {{"Meier", "Anna", "7a", 2, 1, 0, 2}, {"Huber", "Ben", "7b", 1, 2, 0, 1}, {"Schulz", "Cem", "8a", 2, 0, 0, 2}});
}

// The blanks matter: typing overwrites, so a bare "1" on "20 " would leave "10", which is not
// below the two allocated students, and the question would not appear.
const std::vector<Step> kLowerMaximumToOne = {"2", Key::Enter, "a", Key::Up, "1  ", Key::Enter};

}  // namespace

TEST(ChangeProjects, MaximumBelowTheAllocatedCountAsksFirst) {
    Harness h;
    allocated_fixture(h);
    change(h, kLowerMaximumToOne);
    h.run();
    EXPECT_EQ(h.text(15, 32, 17), " Kontrollabfrage ");
    EXPECT_EQ(h.text(16, 12, 57), "Die neu eingegebene maximale Teilnehmerzahl ist geringer ");
    EXPECT_EQ(h.text(17, 12, 57), "als die Zahl der derzeit diesem Projekt zugeteilten Schü-");
    EXPECT_EQ(h.text(18, 12, 57), "ler. ALLE Betroffenen müssen daher in die Restverteilung ");
    EXPECT_EQ(h.text(19, 11, 20), " übernommen werden. ");
    EXPECT_EQ(h.text(20, 30, 21), "Wollen Sie das (j/n)?");
    EXPECT_EQ(h.attr(16, 12), 0x2F);
    EXPECT_EQ(h.text(21, 10, 3), "╚══");
}

TEST(ChangeProjects, DecliningTheReleaseGoesBackToTheMaximum) {
    Harness h;
    allocated_fixture(h);
    std::string projects = h.file(kProjectsFile);
    std::string students = h.file("A:\\DATEN\\SCHUELER.DAT");
    change(h, kLowerMaximumToOne);
    h.keys("n");
    h.run();
    EXPECT_EQ(cursor(h), kMaximum);
    // The refused entry stays in the field for correction; the old 20 does not come back.
    EXPECT_EQ(h.text(17, 51, 3), "1  ");
    EXPECT_EQ(h.file(kProjectsFile), projects);
    EXPECT_EQ(h.file("A:\\DATEN\\SCHUELER.DAT"), students);
    EXPECT_EQ(h.file(kCountersFile), "   5   3   3   3");
}

TEST(ChangeProjects, ConfirmedReleaseFreesEveryStudentOfTheProject) {
    Harness h;
    allocated_fixture(h);
    std::string untouched = h.student_record(2);
    change(h, kLowerMaximumToOne);
    h.keys("j");
    h.run();
    // The allocation follows 30 + 15 bytes of names, 6 of class and three wishes of 3 bytes, thus
    // at offset 60. The wishes before it survive the release.
    EXPECT_EQ(h.student_record(1).substr(60), "   ");
    EXPECT_EQ(h.student_record(1).substr(0, 60), padded("Meier", 30) + padded("Anna", 15) + "    7a  2  1  0");
    EXPECT_EQ(h.student_record(2), untouched);
    // A maximum of 1 would still have room for one of the two, but both are released.
    EXPECT_EQ(h.student_record(3).substr(60), "   ");
    EXPECT_EQ(h.project_record(2), project_bytes("Zwei", "Frau B", " 710  8  1", "   "));
    EXPECT_EQ(h.project_record(1).substr(100), "  1");
    // The allocated-students counter is on disk at once, before the next number.
    EXPECT_EQ(h.file(kCountersFile), "   5   3   3   1");
    EXPECT_EQ(h.text(25, 76, 4), "   1");
    EXPECT_EQ(cursor(h), kNumber);
}

TEST(ChangeProjects, MaximumAtTheAllocatedCountKeepsTheStudents) {
    Harness h;
    allocated_fixture(h);
    std::string students = h.file("A:\\DATEN\\SCHUELER.DAT");
    // Two places for two students is the boundary: the question is asked for a maximum below the
    // allocated count, not for an equal one.
    change(h, {"2", Key::Enter, "a", Key::Up, "2  ", Key::Enter});
    h.run();
    EXPECT_EQ(h.project_record(2), project_bytes("Zwei", "Frau B", " 710  8  2", "  2"));
    EXPECT_EQ(h.file("A:\\DATEN\\SCHUELER.DAT"), students);
    EXPECT_EQ(cursor(h), kNumber);
}

TEST(ChangeProjects, EscAtTheNumberReturnsToTheMenu) {
    Harness h;
    h.projects(kFive);
    change(h, {Key::Esc});
    h.run();
    EXPECT_NE(h.row(13).find("Ändern/Löschen von Projektdaten"), std::string::npos);
    EXPECT_EQ(h.text(7, 27, 29).find("PROJEKTDATEN"), std::string::npos);
}
