/*
 * Drives the form that finds students by a search term and then edits or deletes them. edit()
 * queues the keys that lead to the form; a match fills the form and opens the choice window, from
 * which the search goes on, the student is changed or removed, or a new term is asked for. After
 * an edit or a deletion the search resumes by itself. A student record has 63 characters: name 30,
 * first name 15, class 6 (right-aligned), then three wishes and the allocated project with 3 each.
 * A harness is run once, so a further key sequence starts from a fresh one with the same data.
 */
#include <gtest/gtest.h>

#include "support/harness.h"
#include "support/screen_checks.h"

namespace {

// Title window, then from "Projekte" to "Schüler" and its entry 2.
Harness& edit(Harness& h) {
    // Returning the harness lets a test append its own keys and run() in one chain; the keys must
    // be queued before run().
    return h.keys(Key::Enter, Key::Right, "T");
}

// The length counts screen characters, not UTF-8 bytes: the line has 50 of them although its
// quotes and umlauts take two bytes each.
bool choice_window_open(const Harness& h) {
    return h.text(20, 16, 50) == "«W»eitersuchen, «e»ditieren, «l»öschen oder «ESC»?";
}

// Chosen for their spelling: "üll" is in the first and third name but not in the capitals of the
// second, and "Mül" is in the first alone.
std::vector<StudentRow> similar_names() {
    return {{"Müller", "Anna", "7c"}, {"MÜLLER", "Bernd", "8a"}, {"Schmüller", "Carl", "9b"}};
}

}  // namespace

TEST(EditStudents, AsksForASearchTerm) {
    Harness h;
    h.students(similar_names());
    edit(h).run();
    EXPECT_EQ(h.text(7, 30, 22), "SCHÜLERDATEN EDITIEREN");
    EXPECT_EQ(h.text(9, 10, 12), "Suchbegriff:");
    EXPECT_EQ(h.text(21, 28, 26), "Zum Abbruch »ESC« drücken!");
    EXPECT_EQ(h.attr(21, 28), 0x25);
    // First and last cell of the 30 character field, 23 + 30 - 1 = 52.
    EXPECT_EQ(h.attr(9, 23), 0x60);
    EXPECT_EQ(h.attr(9, 52), 0x60);
    EXPECT_TRUE(cursor_at(h, 9, 23));
    EXPECT_EQ(h.text(12, 10, 5), "Name:");
}

TEST(EditStudents, TheSearchIsCaseSensitive) {
    Harness h;
    h.students(similar_names());
    edit(h).keys("üll", Key::Enter).run();
    EXPECT_EQ(h.text(9, 23, 30), "üll" + std::string(27, ' '));
    // Once taken, the term changes from the input colour 0x60 to 0x0F.
    EXPECT_EQ(h.attr(9, 23), 0x0F);
    EXPECT_EQ(h.text(12, 16, 30), "Müller" + std::string(24, ' '));
    EXPECT_EQ(h.text(14, 19, 15), "Anna" + std::string(11, ' '));
    // The form shows the class left-aligned, although the record stores it right-aligned.
    EXPECT_EQ(h.text(17, 23, 6), "7c    ");
    EXPECT_EQ(h.attr(17, 23), 0x0F);
    EXPECT_TRUE(choice_window_open(h));
    EXPECT_EQ(h.text(19, 14, 1), "┌");
    EXPECT_EQ(h.text(21, 67, 1), "┘");
    EXPECT_EQ(h.attr(20, 16), 0x2F);

    // Other keys are ignored; "w" goes on to the next match, past MÜLLER.
    Harness next;
    next.students(similar_names());
    // "x" and Enter must leave the choice window as it is; if either moved the search on, the "w"
    // would run past Schmüller.
    edit(next).keys("üll", Key::Enter, "x", Key::Enter, "w").run();
    EXPECT_EQ(next.text(12, 16, 9), "Schmüller");
    EXPECT_TRUE(choice_window_open(next));

    Harness end;
    end.students(similar_names());
    edit(end).keys("üll", Key::Enter, "W", "W").run();
    EXPECT_NE(end.text(18, 3, 76).find(" Problem "), std::string::npos);
    EXPECT_EQ(end.text(19, 5, 72), "Es sind keine (weiteren) Schüler für diesen Suchbegriff gefunden worden.");
    EXPECT_EQ(end.text(20, 29, 25), "Irgendeine Taste drücken.");
    EXPECT_EQ(end.attr(19, 5), 0x5F);
    // The form is emptied when the search ends, so the last match doesn't stay behind the message.
    EXPECT_EQ(end.text(12, 16, 9), std::string(9, ' '));

    // "Mül" finds only Müller: Schmüller holds "mül".
    Harness capital;
    capital.students(similar_names());
    edit(capital).keys("Mül", Key::Enter, "W").run();
    EXPECT_EQ(capital.text(19, 5, 72), "Es sind keine (weiteren) Schüler für diesen Suchbegriff gefunden worden.");

    // After any key the next search term is asked for.
    Harness again;
    again.students(similar_names());
    edit(again).keys("üll", Key::Enter, "W", "W", "x").run();
    EXPECT_TRUE(cursor_at(again, 9, 23));
    EXPECT_EQ(again.text(21, 28, 26), "Zum Abbruch »ESC« drücken!");
}

TEST(EditStudents, TheEscHintGoesOnceTheTermIsTaken) {
    Harness h;
    h.students(similar_names());
    // A failing read holds the search at its first record, before a window covers row 21.
    h.faults().arm(FileOp::Read, "SCHUELER", dos::kDiskNotReady);
    edit(h).keys("üll", Key::Enter).run();
    // The error text in row 12 shows that the run stopped at the failing read and not at a later
    // key wait.
    EXPECT_NE(h.row(12).find("(Zeile "), std::string::npos) << h.dump();
    EXPECT_EQ(h.text(21, 10, 60), std::string(60, ' '));
    // The colour is checked too, since blanks alone would leave a coloured bar where the hint
    // stood.
    EXPECT_EQ(h.attr(21, 28), 0x07);
}

TEST(EditStudents, RefusedTermsAreAskedForAgain) {
    struct Case {
        const char* name;
        std::vector<Key> keys;
    };
    const Case cases[] = {
        {"a term starting with a number", {Key::character('7'), Key::character('c'), Key::Enter}},
        {"an empty term", {Key::Enter}},
        {"F1", {Key::character('M'), Key::F1}},
    };
    // The cases share one outcome: an empty field with the cursor at its start, and the hint back
    // in place. For F1 this means that the "M" typed before it is dropped.
    for (const Case& c : cases) {
        Harness h;
        h.students(similar_names());
        edit(h);
        for (const Key& key : c.keys) h.keys(key);
        h.run();
        EXPECT_TRUE(cursor_at(h, 9, 23)) << c.name;
        EXPECT_EQ(h.text(9, 23, 30), std::string(30, ' ')) << c.name;
        EXPECT_FALSE(choice_window_open(h)) << c.name;
        EXPECT_EQ(h.text(21, 28, 26), "Zum Abbruch »ESC« drücken!") << c.name;
    }
}

TEST(EditStudents, ATermMatchesAcrossTheFieldBorders) {
    Harness h;
    h.students(similar_names());
    // The first name's padding and the right-aligned class field meet in "a" + 15 blanks + "7c".
    edit(h).keys("a" + std::string(15, ' ') + "7", Key::Enter).run();
    // "Anna" leaves 11 blanks in its field of 15 and "7c" has 4 blanks before it in its field of
    // 6, which makes the 15 in the term.
    EXPECT_EQ(h.text(12, 16, 6), "Müller");
}

TEST(EditStudents, EditsTheStudentFoundAndSearchesOn) {
    Harness h;
    h.students({{"Müller", "Anna", "7c", 3, 12, 5, 2}, {"Schmüller", "Carl", "9b"}});
    // Enter alone keeps the name, while "Berta" and "8a" replace the other two fields.
    edit(h).keys("üll", Key::Enter, "e", Key::Enter, "Berta", Key::Enter, "8a", Key::Enter).run();
    // The wishes 3, 12, 5 and the place in project 2 must survive an edit of the name fields.
    EXPECT_EQ(h.student_record(1),
              cp("Müller").bytes() + std::string(24, ' ') + "Berta" + std::string(10, ' ') + "    8a  3 12  5  2");
    EXPECT_EQ(h.text(12, 16, 9), "Schmüller");
    EXPECT_TRUE(choice_window_open(h));
}

TEST(EditStudents, EscInTheChoiceAsksForANewTerm) {
    Harness h;
    h.students(similar_names());
    edit(h).keys("üll", Key::Enter, Key::Esc).run();
    EXPECT_TRUE(cursor_at(h, 9, 23));
    EXPECT_EQ(h.text(12, 16, 30), std::string(30, ' '));

    Harness out;
    out.students(similar_names());
    // The first Esc goes back to the term, the second leaves the form, and the "x" typed in
    // between is given up.
    edit(out).keys("üll", Key::Enter, Key::Esc, "x", Key::Esc).run();
    EXPECT_EQ(out.text(11, 25, 32), "  EdiTieren von Schülerdaten    ");  // back in the pull-down
    // The first four characters, the project count, are skipped because this test sets up no
    // projects.
    EXPECT_EQ(out.file(kCountersFile).substr(4), "   3   0   0");
}

namespace {

// Ten students; student 3 has wishes and a place in project 2, student 5 has wishes.
void ten_students(Harness& h) {
    h.projects({{"Theater", "Frau A"}, {"Zirkus", "Herr B", 5, 13, 1, 20, 5}});
    std::vector<StudentRow> rows;
    // The zero keeps the names equally long, and "Name" matches all ten, so the number of "W" keys
    // decides which student is reached.
    for (int i = 1; i <= 10; ++i) rows.push_back({(i < 10 ? "Name0" : "Name") + std::to_string(i), "Vorname", "7a"});
    rows[2] = {"Name03", "Vorname", "7a", 1, 2, 1, 2};
    rows[4] = {"Name05", "Vorname", "7a", 2, 2, 2};
    // Student 6 has a place but no wishes, so the two counters have to be kept separately: before
    // a deletion both stand at 2.
    rows[5] = {"Name06", "Vorname", "7a", 0, 0, 0, 1};
    h.students(rows);
    std::string order;
    for (int i = 1; i <= 10; ++i) order += "   " + std::to_string(i % 10);
    h.write_file(kSortOrderFile, order);
}

}  // namespace

TEST(EditStudents, DeletingStudent3Of10) {
    Harness before;
    ten_students(before);
    // The bytes before the deletion come from a second harness with the same data that is never
    // run.
    std::string old = before.file(kStudentsFile);

    Harness h;
    ten_students(h);
    edit(h).keys("Name", Key::Enter, "W", "W", "L").run();
    // The search goes on with the student that was number 4.
    EXPECT_EQ(h.text(12, 16, 6), "Name04");
    EXPECT_TRUE(choice_window_open(h));
    // Records 1 and 2 stay, 4 to 10 move up by one, and the last record is filled with blanks. The
    // file keeps its 10 * 63 bytes; the student counter tells how many of them count.
    std::string expected = old.substr(0, 2 * 63) + old.substr(3 * 63) + std::string(63, ' ');
    EXPECT_EQ(h.file(kStudentsFile), expected);
    // Project 2 goes from 5 to 4 places taken. Project 1 has nothing to do with student 3, so its
    // blank count must stay blank and not turn into 0.
    EXPECT_EQ(h.project_record(2).substr(100), "  4");
    EXPECT_EQ(h.project_record(1).substr(100), "   ");
    EXPECT_FALSE(h.exists(kSortOrderFile));
    // Every counter is on disk as soon as it changed.
    EXPECT_EQ(h.file(kCountersFile), "   2   9   1   1");
    EXPECT_EQ(h.text(25, 32, 4), "   9");
    EXPECT_EQ(h.text(25, 53, 4), "   1");
    EXPECT_EQ(h.text(25, 76, 4), "   1");

    Harness ended;
    ten_students(ended);
    edit(ended).keys("Name", Key::Enter, "W", "W", "L", Key::Esc, Key::Esc).run();
    EXPECT_EQ(ended.file(kCountersFile), "   2   9   1   1");
    EXPECT_EQ(ended.file(kStudentsFile), expected);
}

TEST(EditStudents, DeletingTheLastStudentAndAMissingSortOrder) {
    Harness h;
    h.projects({{"Theater", "Frau A"}});  // allocated count blank
    h.students({{"Erste", "Eva", "5a"}, {"Letzte", "Lena", "6b", 1, 1, 1, 1}});
    edit(h).keys("Letzte", Key::Enter, "L").run();
    // No problem box for the missing SCHUELER.SRT: the search simply ends.
    EXPECT_EQ(h.text(19, 5, 72), "Es sind keine (weiteren) Schüler für diesen Suchbegriff gefunden worden.");
    EXPECT_EQ(h.file(kStudentsFile), cp("Erste").bytes() + std::string(25, ' ') + "Eva" + std::string(12, ' ') +
                                         "    5a" + std::string(12, ' ') + std::string(63, ' '));
    // A blank count is taken as 0 and isn't lowered below it.
    EXPECT_EQ(h.project_record(1).substr(100), "  0");
    EXPECT_EQ(h.file(kCountersFile), "   1   1   0   0");
}

TEST(EditStudents, LeavingThroughTheErrorHandlerKeepsTheCountsRight) {
    Harness h;
    ten_students(h);
    h.faults().arm(FileOp::Delete, "SCHUELER.SRT", dos::kWriteProtected);
    edit(h).keys("Name", Key::Enter, "W", "W", "L").run();
    EXPECT_NE(h.row(12).find("(Zeile 718)"), std::string::npos);

    Harness left;
    ten_students(left);
    // Read before run(), since the comparison needs the untouched files.
    std::string students = left.file(kStudentsFile), counters = left.file(kCountersFile);
    left.faults().arm(FileOp::Delete, "SCHUELER.SRT", dos::kWriteProtected);
    // "L" runs into the write protection while the sort order is being deleted, and Esc then
    // leaves the error message.
    edit(left).keys("Name", Key::Enter, "W", "W", "L", Key::Esc).run();
    // The deletion given up is one step: nothing of it is written.
    EXPECT_EQ(left.file(kStudentsFile), students);
    EXPECT_EQ(left.file(kCountersFile), counters);
}
