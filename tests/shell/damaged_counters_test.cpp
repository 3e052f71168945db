/*
 * Starts the program on counter files that do not fit the data: negative, blank or far too large
 * counts, and counts at the upper limit. A test writes the counters and, where needed, a few real
 * records, then queues keys, calls run() and looks for the right message or compares the files
 * byte for byte. Counts below zero have to act like zero, both on the screen and when the first
 * record is entered. At 9999 students or 999 projects the entry form must refuse and leave the
 * files as they were.
 */
#include <gtest/gtest.h>

#include "projects/project_steps.h"
#include "support/harness.h"
#include "support/menu_checks.h"
#include "support/screen_checks.h"

namespace {

// Two real students and two real projects under a counter file of the test's own.
void two_of_each_under(Harness& h, std::string_view counters) {
    // The counter file is written last, so the start finds the test's counts whatever the two
    // calls before it left there.
    h.projects({{"Theater", "Frau Lang"}, {"Zirkus", "Herr Kurz"}});
    h.students({{"Alt", "Anna", "7a", 1, 2, 1}, {"Bär", "Berta", "8b"}});
    h.write_file(kCountersFile, counters);
}

}  // namespace

TEST(DamagedCounters, NoContentEndsTheProgram) {
    // The counters are one text of four fields with four characters each and nothing between them:
    // "   29999   1   0" means 2 projects, 9999 students, 1 wish and none allocated.
    struct Case {
        const char* what;
        const char* counters;    // projects, students, wishes, allocated
        std::vector<Step> keys;  // from the "Projekte" menu
        int row, column;
        const char* shown;
    };
    const char* no_students = "Es sind noch keine Schülerdaten eingegeben worden.";
    const char* no_projects = "Es sind noch keine Projektdaten eingegeben worden.";
    const char* no_wishes = "Es sind noch keine Wünsche von Schülern eingegeben worden.";
    // A negative or blank count gets the same message as an empty file, although two real records
    // lie on the disk. With 9999 students on two records the sorting declines the file as too
    // large, while the search for a class comes to its end and reports that no further student was
    // found.
    for (const Case& c : std::vector<Case>{
             {"students -1, sort", "   2  -1   0   0", {Key::Right, "S"}, 14, 16, no_students},
             {"students -1, wishes", "   2  -1   1   0", {Key::Right, "W"}, 14, 16, no_students},
             {"projects -2, wishes", "  -2   2   1   0", {Key::Right, "W"}, 14, 16, no_projects},
             {"projects -999, change", "-999   2   1   0", {"L"}, 14, 16, no_projects},
             {"wishes -1, allocation", "   2   2  -1   0", {Key::Right, Key::Right, "N"}, 14, 12, no_wishes},
             {"blanks, allocation", "                ", {Key::Right, Key::Right, "N"}, 14, 12, no_wishes},
             {"9999 students on two records, sort",
              "   29999   1   0",
              {Key::Right, "S"},
              11,
              11,
              "Die im aktuellen Datenpfad vorliegende Schülerdatei ist zu"},
             {"9999 students on two records, wishes",
              "   29999   1   0",
              {Key::Right, "W", "K", "7a", Key::Enter, Key::Esc},
              15,
              9,
              "Es sind keine (weiteren) Schüler dieser Klasse gefunden worden."},
         }) {
        SCOPED_TRACE(c.what);
        Harness h;
        two_of_each_under(h, c.counters);
        // Enter closes the title window; the steps of the case count from the Projekte menu behind
        // it.
        h.keys(Key::Enter);
        press(h, c.keys);
        h.run();
        // A program that had stopped could still have the right text on its last screen, so this
        // is checked separately.
        EXPECT_FALSE(h.ended());
        EXPECT_TRUE(shows(h, c.row, c.column, c.shown));
    }
}

TEST(DamagedCounters, CountersBelowZeroShowAsZero) {
    for (const char* counters : {"  -1  -2-999  -1", "                ", std::string("\0\0\0\0", 4).c_str()}) {
        SCOPED_TRACE(counters);
        Harness h;
        // Four characters are the whole width of a field, which is why -999 follows the -2 without
        // a blank.
        h.write_file(kCountersFile, counters);
        h.keys(Key::Enter);
        h.run();
        EXPECT_TRUE(shows(h, 25, 1, " Projekte:   0        Schüler:    0        Wünsche:    0        Zugeteilt:    0"));
    }
}

TEST(DamagedCounters, EnteringAfterACountBelowZeroWritesTheFirstRecord) {
    Harness students;
    students.write_file(kCountersFile, "  -1  -1   0   0");
    students.keys(Key::Enter, Key::Right, "E", "Neu", Key::Enter, "Nils", Key::Enter, "7c", Key::Enter, Key::Esc);
    students.run();
    EXPECT_EQ(students.student_record(1).substr(0, 3), "Neu");
    // 63 bytes are exactly one record, so the new student became number 1 with no gap before it.
    EXPECT_EQ(students.file(kStudentsFile).size(), 63u);
    // The count goes from -1 to 1, as if it had been 0. The damaged count of projects beside it is
    // left as it was found.
    EXPECT_EQ(students.file(kCountersFile), "  -1   1   0   0");

    Harness projects;
    projects.write_file(kCountersFile, "  -1  -1   0   0");
    projects.keys(Key::Enter, "E");
    fill_fields(projects, 5);
    projects.keys("20", Key::Enter, Key::Esc);
    projects.run();
    EXPECT_EQ(projects.project_record(1), project_bytes("T", "L", " 7 9  1 20"));
    // One project record is 103 bytes long, so here too the file holds the first record and
    // nothing else.
    EXPECT_EQ(projects.file(kProjectsFile).size(), 103u);
    EXPECT_EQ(projects.file(kCountersFile).substr(0, 4), "   1");
}

namespace {
const char* const kStudentsFull = "Es sind bereits 9999 Schüler gespeichert, mehr faßt die Datei nicht.";
const char* const kProjectsFull = "Es sind bereits 999 Projekte gespeichert, mehr faßt die Datei nicht.";

::testing::AssertionResult refusal_shown(const Harness& h, const char* line) {
    // The checks go from the frame to its colour, the title and the line of text, and the first to
    // fail is returned with its own message, so a failing test names the part that is wrong.
    auto framed = frame_at(h, 12, 5, 5, 72);
    if (!framed) return framed;
    if (h.attr(12, 5) != attrs::kError) return ::testing::AssertionFailure() << "not in error colours";
    auto title = shows(h, 12, 30, " Unmögliche Eingabe ");
    return title ? shows(h, 14, 7, line) : title;
}
}  // namespace

TEST(RecordLimits, NoStudentBeyond9999AndNoProjectBeyond999) {
    Harness students;
    two_of_each_under(students, "   29999   1   0");
    // Kept from before the first run, to show at the end that the refusal changed neither file.
    std::string student_bytes = students.file(kStudentsFile), counter_bytes = students.file(kCountersFile);
    students.keys(Key::Enter, Key::Right, "E");
    students.run();
    EXPECT_TRUE(refusal_shown(students, kStudentsFull));
    // A second start opens the same box again and adds one key, which closes it. The x must not
    // land in an entry form.
    students.keys(Key::Enter, Key::Right, "E", "x");
    students.run();
    EXPECT_TRUE(is_open(students, Menu::Schueler)) << "back in the menu";
    EXPECT_EQ(students.file(kStudentsFile), student_bytes);
    EXPECT_EQ(students.file(kCountersFile), counter_bytes);

    Harness projects;
    // For projects the limit has three digits; the two real records behind the count of 999 do not
    // matter.
    two_of_each_under(projects, " 999   2   0   0");
    std::string project_bytes = projects.file(kProjectsFile);
    projects.keys(Key::Enter, "E");
    projects.run();
    EXPECT_TRUE(refusal_shown(projects, kProjectsFull));
    projects.keys(Key::Enter, "E", "x");
    projects.run();
    EXPECT_TRUE(is_open(projects, Menu::Projekte)) << "back in the menu";
    EXPECT_EQ(projects.file(kProjectsFile), project_bytes);
    EXPECT_EQ(projects.file(kCountersFile), " 999   2   0   0");
}

TEST(RecordLimits, TheLastStudentAndTheLastProjectAreTakenThenTheFormIsRefused) {
    Harness students;
    // One below the limit, so exactly one more student fits. The test writes no records of its
    // own; the new one is read back by its number, 9999.
    students.counters(0, 9998, 0, 0);
    students.keys(Key::Enter, Key::Right, "E", "Neu", Key::Enter, "Nils", Key::Enter, "7c", Key::Enter);
    students.run();
    // After a record is saved the form would open for the next one. The count has just reached
    // 9999, so the refusal appears without another key.
    EXPECT_TRUE(refusal_shown(students, kStudentsFull));
    EXPECT_EQ(students.student_record(9999).substr(0, 3), "Neu");
    // The second field of four characters, the count of students.
    EXPECT_EQ(students.file(kCountersFile).substr(4, 4), "9999");

    Harness projects;
    projects.counters(998, 0, 0, 0);
    projects.keys(Key::Enter, "E");
    fill_fields(projects, 5);
    projects.keys("20", Key::Enter);
    projects.run();
    EXPECT_TRUE(refusal_shown(projects, kProjectsFull));
    EXPECT_EQ(projects.project_record(999), project_bytes("T", "L", " 7 9  1 20"));
    // The last project is counted before the refusal appears, so 998 has become 999.
    EXPECT_EQ(projects.file(kCountersFile).substr(0, 4), " 999");
}
