/*
 * Checks the three changes the class list offers, deleting a student, moving one to another class
 * and correcting a name, both on the screen and in the files. Harness writes the student, counter
 * and project files, the keys are played through the list, and the tests then compare records byte
 * by byte. A student record has 63 bytes: surname 30, first name 15, label 6, and 12 for wishes
 * and allocation. A deletion has to keep the student records, the counters and the project's count
 * of allocated students in step.
 */
#include <gtest/gtest.h>

#include "data/student_record.h"
#include "mondoklar/mondoklar_steps.h"

namespace {

// Ten students "Name01" ... in record order; 1, 3, 5 and 10 in class 5a, the others in 6b.
std::vector<StudentRow> ten_students() {
    std::vector<StudentRow> rows;
    for (int i = 1; i <= 10; ++i)
        rows.push_back({"Name" + two_digits(i), "Vor", i == 1 || i == 3 || i == 5 || i == 10 ? "5a" : "6b"});
    return rows;
}

std::vector<ProjectRow> three_projects() {
    // The last number is the count of allocated students, so Theater starts with 4 and Zirkus with
    // 1.
    return {{"Theater", "Frau A", 5, 13, 1, 20, 4}, {"Zirkus", "Herr B", 5, 13, 1, 20, 1}, {"Chor", "Frau C"}};
}

std::string surname_of(const std::string& record) {
    // The surname is padded with blanks on the right to 30 bytes; they are trimmed for the
    // comparison.
    return trim_right(Text::from_bytes(record.substr(0, 30))).bytes();
}

}  // namespace

TEST(DeleteStudent, AsksByNameAndAnyKeyButJKeepsEverything) {
    Harness h;
    h.students({{"Müller", "Anna", "5a", 1, 2, 3}, {"Abel", "Bert", "5a"}});
    // The keys end at the question, so the window and the question are still on the screen.
    open_class(h, "5a").keys(Key::Down, "l").run_mondoklar();
    EXPECT_EQ(h.text(9, 20, 1), "╔");
    EXPECT_EQ(h.text(16, 60, 1), "╝");
    EXPECT_EQ(h.text(11, 26, 29), "S C H Ü L E R   L Ö S C H E N");
    EXPECT_EQ(h.text(13, 22, 37), "Der Schüler hat die Schule verlassen,");
    EXPECT_EQ(h.text(14, 27, 27), "leitet ein Projekt oder ...");
    EXPECT_EQ(h.attr(13, 22), 0x1F);
    // The question's 46 characters, centred in the 78 columns inside the frame, leave 16 blanks on
    // each side.
    EXPECT_EQ(h.text(21, 2, 78),
              std::string(16, ' ') + "Wollen Sie »Anna Müller« wirklich löschen j/n?" + std::string(16, ' '));
    EXPECT_EQ(h.attr(21, 18), 0x2F);
    EXPECT_EQ(h.attr(21, 2), 0x25);

    Harness no;
    no.students({{"Müller", "Anna", "5a", 1, 2, 3}, {"Abel", "Bert", "5a"}});
    std::string before = no.file(kStudentFile), counters = no.file(kCounterFile);
    // Del stands for a key that is neither 'j' nor 'J'; files, footer and bar must be as they were
    // before.
    open_class(no, "5a").keys(Key::Down, "L", Key::Del).run_mondoklar();
    EXPECT_EQ(no.file(kStudentFile), before);
    EXPECT_EQ(no.file(kCounterFile), counters);
    EXPECT_EQ(no.text(9, 20, 1), " ");
    EXPECT_EQ(no.text(21, 2, 78), " Stand: 05.03.1990" + std::string(42, ' ') + "  2 Schüler/innen ");
    EXPECT_EQ(bar_row(no), 7);
}

TEST(DeleteStudent, TheQuestionForLongNamesStaysInsideTheFrame) {
    Harness h;
    // With names of 30 and 15 characters the question has 81, three more than fit between the
    // frame lines, so it starts at column 2 and is cut after the 'j' at column 79.
    h.students({{std::string(30, 'S'), std::string(15, 'V'), "5a"}});
    open_class(h, "5a").keys("L").run_mondoklar();
    EXPECT_EQ(h.text(21, 1, 14), "║Wollen Sie »V");
    EXPECT_EQ(h.text(21, 79, 1), "j");
    EXPECT_EQ(h.text(21, 80, 1), "║");
}

TEST(DeleteStudent, TheLastStudentMovesIntoThePlaceOfTheDeletedOne) {
    Harness h;
    std::vector<StudentRow> rows = ten_students();
    // Name03 has first choice 2 and is allocated to project 2, so its deletion touches both
    // counters and that project.
    rows[2] = {"Name03", "Vor", "5a", 2, 1, 3, 2};
    h.students(rows);
    h.projects(three_projects());
    h.write_file(kSortOrderFile, "   1   2   3");
    std::string before = h.file(kStudentFile);
    std::string projects = h.file(kProjectsFile);
    // The list: Name01, Name03, Name05, Name10; delete the second line.
    open_class(h, "5a").keys(Key::Down, "L", "j").run_mondoklar();

    // Record 10 is copied over record 3 and its old bytes stay at the end: the file keeps its
    // length, and the student counter tells where the valid records stop.
    EXPECT_EQ(h.student_record(3), before.substr(9 * 63, 63));
    EXPECT_EQ(h.student_record(10), before.substr(9 * 63, 63));
    EXPECT_EQ(h.file(kStudentFile).substr(0, 2 * 63), before.substr(0, 2 * 63));
    EXPECT_EQ(h.file(kStudentFile).substr(3 * 63), before.substr(3 * 63));
    // Counter 2 holds the number of students, counter 3 those with a first choice and counter 4
    // those with a project; Name03 was the only one in the last two.
    EXPECT_EQ(h.counter(2), 9);
    EXPECT_EQ(h.counter(3), 0);
    EXPECT_EQ(h.counter(4), 0);
    // The last three bytes of the 103-byte project record are its count of allocated students,
    // which goes from 1 to 0.
    EXPECT_EQ(h.project_record(2).substr(100), "  0");
    EXPECT_EQ(h.file(kProjectsFile).substr(0, 103), projects.substr(0, 103));
    EXPECT_EQ(h.file(kProjectsFile).substr(2 * 103), projects.substr(2 * 103));
    EXPECT_EQ(h.file(kSortOrderFile), "   1   2   3");

    EXPECT_EQ(h.text(6, 9, 6), "Name01");
    EXPECT_EQ(h.text(7, 9, 6), "Name05");
    EXPECT_EQ(h.text(8, 9, 6), "Name10");
    EXPECT_EQ(h.text(9, 2, 78), std::string(78, ' '));
    EXPECT_EQ(bar_row(h), 7);
    EXPECT_EQ(h.text(21, 62, 17), "  3 Schüler/innen");
    EXPECT_EQ(h.text(9, 20, 1), " ");

    // Name10's line now names record 3: deleting it moves Name09, the last one now, there.
    Harness twice;
    twice.students(rows);
    twice.projects(three_projects());
    // After the first deletion the bar is on Name05, so one Down reaches Name10.
    open_class(twice, "5a").keys(Key::Down, "L", "j", Key::Down, "l", "J").run_mondoklar();
    EXPECT_EQ(surname_of(twice.student_record(3)), "Name09");
    EXPECT_EQ(twice.counter(2), 8);
}

TEST(DeleteStudent, OnlyAFirstChoiceAboveZeroCountsAsWishes) {
    struct Case {
        int first, second, third, wishes_after;  // the counter stands at 2 before
    };
    for (const Case& c : {Case{3, 0, 0, 1}, Case{0, 2, 3, 2}, Case{-1, 2, 3, 2}, Case{0, 0, 0, 2}}) {
        Harness h;
        // The 2 sets the counter of wishes before the deletion; a first choice of 3 takes it to 1,
        // while 0 or -1 leaves it alone even with second and third choices.
        h.students({{"Name01", "Vor", "5a", c.first, c.second, c.third}, {"Name02", "Vor", "6b", 1, 2, 3}}, 2);
        open_class(h, "5a").keys("L", "j").run_mondoklar();
        EXPECT_EQ(h.counter(3), c.wishes_after) << c.first;
        EXPECT_EQ(h.counter(2), 1) << c.first;
    }
}

TEST(DeleteStudent, OnlyAValidAllocatedProjectGivesBackAPlace) {
    struct Case {
        int allocated, allocated_count_before;
        std::string project_1_count;  // afterwards
        int allocated_counter;        // afterwards, from 3
    };
    // Three projects exist, so 0 and 4 name none and change nothing. Project 1 goes from 4 to 3; a
    // count already at 0 stays there, though the counter of allocated students still drops from 3
    // to 2.
    for (const Case& c : {Case{0, 4, "  4", 3}, Case{1, 4, "  3", 2}, Case{1, 0, "  0", 2}, Case{4, 4, "  4", 3}}) {
        Harness h;
        h.students({{"Name01", "Vor", "5a", 1, 0, 0, c.allocated}, {"Name02", "Vor", "6b", 0, 0, 0, 1}}, -1, 3);
        std::vector<ProjectRow> projects = three_projects();
        projects[0].allocated = c.allocated_count_before;
        h.projects(projects);
        std::string before = h.file(kProjectsFile);
        open_class(h, "5a").keys("L", "j").run_mondoklar();
        std::string what = "allocated to " + std::to_string(c.allocated);
        EXPECT_EQ(h.project_record(1).substr(100), c.project_1_count) << what;
        EXPECT_EQ(h.file(kProjectsFile).substr(103), before.substr(103)) << what;
        EXPECT_EQ(h.counter(4), c.allocated_counter) << what;
        EXPECT_EQ(h.counter(3), 0) << what;  // the first choice was given
        // Counter 1, the number of projects, is not touched by a deletion.
        EXPECT_EQ(h.counter(1), 3) << what;
    }
}

TEST(DeleteStudent, DeletingTheLastRecordOrTheOnlyStudentOfAClass) {
    Harness h;
    h.students({{"Name01", "Vor", "6b"}, {"Name02", "Vor", "5a"}});
    std::string before = h.file(kStudentFile);
    open_class(h, "5a").keys("L", "j").run_mondoklar();
    // The deleted student was the last record, so there is nothing to move: the bytes stay and the
    // student counter drops.
    EXPECT_EQ(h.file(kStudentFile), before);
    EXPECT_EQ(h.counter(2), 1);
    EXPECT_EQ(h.text(6, 2, 78), std::string(78, ' '));
    EXPECT_EQ(h.text(21, 2, 78), std::string(78, ' '));
    EXPECT_EQ(h.text(11, 36, 9), " Problem ");
    EXPECT_EQ(h.text(13, 8, 65), "Es sind keine weiteren Schüler von Klasse/Kurs 5a mehr vorhanden!");
    EXPECT_EQ(h.text(9, 20, 1), " ");  // the delete window has gone

    Harness then;
    then.students({{"Name01", "Vor", "6b"}, {"Name02", "Vor", "5a"}});
    // Esc answers the message and leads to the main menu, as the class has no list to go back to.
    open_class(then, "5a").keys("L", "j", Key::Esc).run_mondoklar();
    EXPECT_TRUE(main_menu_open(then));
    EXPECT_EQ(then.row(24), std::string(80, ' '));
}

TEST(DeleteStudent, TheLastLineOfTwentyLeavesLinesSixToNineteen) {
    Harness h;
    std::vector<StudentRow> rows;
    for (int i = 1; i <= 20; ++i) rows.push_back({"Name" + two_digits(i), "Vor", "7b"});
    h.students(rows);
    open_class(h, "7b");
    for (int line = 1; line < 20; ++line) h.keys(Key::Down);
    h.keys("L", "j").run_mondoklar();
    EXPECT_EQ(h.text(6, 5, 3), "  6");
    EXPECT_EQ(h.text(19, 5, 3), " 19");
    EXPECT_EQ(bar_row(h), 19);
    EXPECT_EQ(h.text(19, 9, 6), "Name19");
    EXPECT_EQ(h.text(21, 62, 17), " 19 Schüler/innen");
}

TEST(ChangeClass, MovesTheStudentToTheTypedClass) {
    Harness h;
    h.students({{"Abel", "Bert", "5a", 3, 0, 0, 1}, {"Cox", "Ina", "5a"}});
    std::string counters = h.file(kCounterFile);
    std::string before = h.file(kStudentFile);
    open_class(h, "5a").keys("w").run_mondoklar();
    EXPECT_EQ(h.text(11, 28, 27), "K L A S S E N W E C H S E L");
    EXPECT_EQ(h.text(13, 22, 38), "Der Schüler ist nicht versetzt worden,");
    EXPECT_EQ(h.text(14, 23, 37), "hat eine Klasse übersprungen oder ...");
    EXPECT_EQ(h.text(9, 61, 1), "╗");
    EXPECT_EQ(h.text(21, 20, 35), "Richtige Klassen-/Kursbezeichnung: ");
    EXPECT_EQ(h.attr(21, 55), 0x61);
    EXPECT_EQ(h.screen().cursor, (Cursor{21, 55, true, 0, 7}));

    // An empty label asks again; "6b" moves Abel.
    Harness moved;
    moved.students({{"Abel", "Bert", "5a", 3, 0, 0, 1}, {"Cox", "Ina", "5a"}});
    open_class(moved, "5a").keys("w", Key::Enter).run_mondoklar();
    EXPECT_EQ(moved.text(21, 20, 35), "Richtige Klassen-/Kursbezeichnung: ");
    EXPECT_EQ(moved.text(9, 20, 1), "╔");
    Harness done;
    done.students({{"Abel", "Bert", "5a", 3, 0, 0, 1}, {"Cox", "Ina", "5a"}});
    open_class(done, "5a").keys("w", Key::Enter, "6b", Key::Enter).run_mondoklar();
    // The label is right-aligned in its six bytes; names, wishes and allocation keep theirs.
    EXPECT_EQ(done.student_record(1), before.substr(0, 45) + "    6b" + before.substr(51, 12));
    EXPECT_EQ(done.student_record(2), before.substr(63, 63));
    // A change of class leaves the numbers of students, wishes and allocations alone, so the
    // counters stay byte for byte.
    EXPECT_EQ(done.file(kCounterFile), counters);
    EXPECT_EQ(done.text(6, 9, 8), "Cox, Ina");
    EXPECT_EQ(done.text(7, 2, 78), std::string(78, ' '));
    EXPECT_EQ(bar_row(done), 6);
    EXPECT_EQ(done.text(21, 62, 17), "  1 Schüler/innen");
}

TEST(ChangeClass, TheSameLabelChangesNothingAndTheOnlyStudentEndsTheClass) {
    Harness same;
    same.students({{"Abel", "Bert", "5a"}, {"Cox", "Ina", "5a"}});
    std::string before = same.file(kStudentFile);
    open_class(same, "5a").keys("W", "5a", Key::Enter).run_mondoklar();
    EXPECT_EQ(same.file(kStudentFile), before);
    EXPECT_EQ(same.text(9, 20, 1), " ");
    EXPECT_EQ(same.text(6, 9, 9), "Abel, Ber");
    EXPECT_EQ(same.text(21, 3, 17), "Stand: 05.03.1990");

    Harness only;
    only.students({{"Abel", "Bert", "5a"}});
    open_class(only, "5a").keys("W", "mss 11", Key::Enter).run_mondoklar();
    // The new label is stored as typed: 'mss 11' is not turned to capitals here, unlike at the
    // class selection.
    EXPECT_EQ(only.student_record(1).substr(45, 6), "mss 11");
    EXPECT_EQ(only.text(13, 8, 65), "Es sind keine weiteren Schüler von Klasse/Kurs 5a mehr vorhanden!");
}

TEST(CorrectNames, EditsBothNamesAndSortsTheListAgain) {
    Harness h;
    h.students({{"Abel", "Bert", "5a", 1, 2, 3, 2}, {"Cox", "Ina", "5a"}, {"Dorn", "Uwe", "5a"}});
    std::string before = h.file(kStudentFile);
    open_class(h, "5a").keys("s").run_mondoklar();
    EXPECT_EQ(h.text(9, 26, 1), "╔");
    EXPECT_EQ(h.text(15, 54, 1), "╝");
    EXPECT_EQ(h.text(11, 28, 25), "S C H R E I B F E H L E R");
    EXPECT_EQ(h.text(13, 30, 21), "K O R R I G I E R E N");
    EXPECT_EQ(h.text(21, 2, 13), " Nachname:   ");
    EXPECT_EQ(h.text(21, 15, 30), "Abel" + std::string(26, ' '));
    EXPECT_EQ(h.text(21, 50, 8), "Vorname:");
    EXPECT_EQ(h.attr(21, 15), 0x61);
    EXPECT_EQ(h.screen().cursor, (Cursor{21, 15, true, 0, 7}));

    Harness surname;
    surname.students({{"Abel", "Bert", "5a", 1, 2, 3, 2}, {"Cox", "Ina", "5a"}, {"Dorn", "Uwe", "5a"}});
    // A typed letter replaces the one under the cursor, so Abel becomes Zbel; Enter then moves on
    // to the first name.
    open_class(surname, "5a").keys("s", "Z", Key::Enter).run_mondoklar();
    EXPECT_EQ(surname.text(21, 15, 30), "Zbel" + std::string(26, ' '));
    EXPECT_EQ(surname.attr(21, 15), 0x2F);
    EXPECT_EQ(surname.text(21, 59, 15), "Bert" + std::string(11, ' '));
    EXPECT_EQ(surname.attr(21, 59), 0x61);

    Harness both;
    both.students({{"Abel", "Bert", "5a", 1, 2, 3, 2}, {"Cox", "Ina", "5a"}, {"Dorn", "Uwe", "5a"}});
    // Right skips the B and Del removes the e, so Bert becomes Brt; the second Enter stores both
    // names.
    open_class(both, "5a").keys("s", "Z", Key::Enter, Key::Right, Key::Del, Key::Enter).run_mondoklar();
    EXPECT_EQ(both.student_record(1),
              (pad_right("Zbel"_cp, 30) + pad_right("Brt"_cp, 15)).bytes() + before.substr(45, 18));
    EXPECT_EQ(both.file(kStudentFile).substr(63), before.substr(63));
    // Line 1 now shows Cox; the corrected student went to the end.
    EXPECT_EQ(both.text(6, 9, 8), "Cox, Ina");
    EXPECT_EQ(both.text(8, 9, 9), "Zbel, Brt");
    // The wishes move with the student to the new line.
    EXPECT_EQ(both.text(8, 59, 15), "  1     2     3");
    EXPECT_EQ(bar_row(both), 6);
    EXPECT_EQ(both.text(9, 26, 1), " ");
    EXPECT_EQ(both.text(21, 2, 78), " Stand: 05.03.1990" + std::string(42, ' ') + "  3 Schüler/innen ");
}

TEST(CorrectNames, ALetterTheCodePageLacksIsTypedAsItsTransliteration) {
    Harness h;
    h.students({{"Abel", "Bert", "5a"}});
    std::string before = h.file(kStudentFile);
    // Four Del empty the field first, since typing writes over the old letters and three new ones
    // would leave the 'l' of Abel.
    open_class(h, "5a").keys("s", Key::Del, Key::Del, Key::Del, Key::Del, "Kaş").run_mondoklar();
    EXPECT_EQ(h.text(21, 15, 4), "Kas ");

    Harness stored;
    stored.students({{"Abel", "Bert", "5a"}});
    open_class(stored, "5a")
        .keys("s", Key::Del, Key::Del, Key::Del, Key::Del, "Kaşık", Key::Enter, Key::Enter)
        .run_mondoklar();
    // 'ş' becomes 's' and the dotless 'ı' becomes 'i', one letter for one, and the bytes behind
    // the names stay as they were.
    EXPECT_EQ(stored.student_record(1),
              (pad_right("Kasik"_cp, 30) + pad_right("Bert"_cp, 15)).bytes() + before.substr(45, 18));
}
