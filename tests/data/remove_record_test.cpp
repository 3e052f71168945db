/*
 * Removes one record from a student or project file and checks the bytes left on disk. Each test
 * locks the data folder, opens a change, opens the record file within it, removes the record and
 * commits, in that order. The later records each move down one place and the freed last place is
 * filled with a blank record, so the file keeps its size.
 */
#include <gtest/gtest.h>

#include "shell/data_steps.h"
#include "support/harness.h"

namespace {

// The number in the name makes every record different, so a record moved to the wrong place cannot
// pass for the right one.
std::vector<StudentRow> ten_students() {
    std::vector<StudentRow> rows;
    for (int n = 1; n <= 10; ++n)
        rows.push_back({"Sch\u00fcler " + std::to_string(n), "Vorname", "7a", n, 0, 0, n % 3});
    return rows;
}

}  // namespace

TEST(RemoveRecord, RemovingStudentThreeOfTenMovesTheLaterOnesDown) {
    Harness h;
    h.students(ten_students());
    std::vector<std::string> before;
    // The vector counts from 0 and the records from 1: before[n - 1] is record n. After the
    // removal, place 3 must therefore equal before[3], the former record 4.
    for (int n = 1; n <= 10; ++n) before.push_back(h.student_record(n));

    Selvatrix app(h.machine());
    app.data_folder = h.machine().drives.lock_folder(app.data_path);
    DataChange change = open_change(app);
    RecordFile students = open_student_file(app, change);
    remove_record(app, students, 3, 10, StudentRecord().bytes());
    commit_step(app, change, Place::CommitStudentDeletion, "Test"_cp);

    EXPECT_EQ(h.student_record(1), before[0]);
    EXPECT_EQ(h.student_record(2), before[1]);
    for (int n = 3; n <= 9; ++n) EXPECT_EQ(h.student_record(n), before[static_cast<std::size_t>(n)]) << n;
    EXPECT_EQ(h.student_record(10), std::string(63, ' '));
    EXPECT_EQ(h.file("A:\\DATEN\\SCHUELER.DAT").size(), 630u);  // the file is not shortened
}

TEST(RemoveRecord, RemovingTheLastProjectOnlyBlanksIt) {
    Harness h;
    h.projects({{"Theater", "Herr Klein"}, {"Chor", "Frau Lang"}});
    std::string first = h.project_record(1);

    Selvatrix app(h.machine());
    app.data_folder = h.machine().drives.lock_folder(app.data_path);
    DataChange change = open_change(app);
    RecordFile projects = open_project_file(app, change);
    // Record 2 of 2 has no successor to move, so blanking is all that happens and record 1 keeps
    // its bytes.
    remove_record(app, projects, 2, 2, ProjectRecord().bytes());
    commit_step(app, change, Place::CommitProjectDeletion, "Test"_cp);

    EXPECT_EQ(h.project_record(1), first);
    EXPECT_EQ(h.project_record(2), std::string(103, ' '));
}

TEST(RemoveRecord, AFailedCommitIsRetriedWithEnter) {
    Harness h;
    h.students(ten_students());
    std::string former_six = h.student_record(6);
    Selvatrix app(h.machine());
    app.data_folder = h.machine().drives.lock_folder(app.data_path);
    DataChange change = open_change(app);
    RecordFile students = open_student_file(app, change);

    // Armed once the file is open, so the full disk strikes a write of the removal and not the
    // set-up above.
    h.faults().arm(FileOp::Write, "SCHUELER.DAT", dos::kDiskFull);
    h.keys(Key::Enter);  // the problem box: Enter commits again
    remove_record(app, students, 5, 10, StudentRecord().bytes());
    commit_step(app, change, Place::CommitStudentDeletion, "Test"_cp);

    // The retry must not move the records a second time, or place 5 would hold the former record
    // 7.
    EXPECT_EQ(h.student_record(5), former_six);
    EXPECT_EQ(h.student_record(10), std::string(63, ' '));
    EXPECT_EQ(dynamic_cast<ScriptedConsole&>(h.machine().console).keys_left(), 0u);  // the box took its key
    // No window may stay open after the problem box is answered.
    EXPECT_EQ(h.machine().windows.depth(), 0u);
}
