/*
 * Checks that data files which are empty or too short read as zeros, and that counters are written
 * in place. Reading goes through views of the drives. Writing takes a folder lock, then a change
 * opened under it, then a file from that change, and the bytes on disk are compared after commit.
 */
#include <gtest/gtest.h>

#include "data/counters.h"
#include "data/data_files.h"
#include "data/hint_text.h"
#include "data/project_record.h"
#include "data/student_record.h"
#include "files/data_change.h"
#include "support/harness.h"

TEST(DataDirectory, ANewEmptyDirectoryReadsAsZeros) {
    Harness h;
    Drives& drives = h.machine().drives;
    drives.make_dir("C:\\KURS91"_cp);
    // The data path ends in a backslash, unlike the name given to make_dir, because file names are
    // appended to it.
    const Text path = "C:\\KURS91\\"_cp;

    RecordView counters = view_counter_file(drives, path);
    for (Counter counter : kEveryCounter) EXPECT_EQ(read_counter(counters, counter), 0);

    StudentRecord s = StudentRecord::parse(view_student_file(drives, path).read(1));
    // A record past the end of the file reads as NUL bytes, and the parsers must take these as
    // zero.
    EXPECT_EQ(s.bytes(), std::string(63, '\0'));
    EXPECT_EQ(s.wish(1) + s.wish(2) + s.wish(3), 0);
    EXPECT_FALSE(s.has_wishes());
    EXPECT_EQ(s.allocated_project(), 0);

    ProjectRecord p = ProjectRecord::parse(view_project_file(drives, path).read(5));
    EXPECT_EQ(p.lowest_grade() + p.highest_grade() + p.minimum() + p.maximum() + p.allocated_count(), 0);

    RecordView hints = drives.view_records(data_file_path(path, data_file::kHintText), data_file::kHintLineLength);
    // A hint line that was never written shows as blanks, not as NUL characters.
    EXPECT_EQ(hint_line(hints.read(2)), Text(76, ' '));

    // Each file came into being empty when it was first opened.
    for (const Text& name : {data_file::kCounters, data_file::kStudents, data_file::kProjects, data_file::kHintText})
        EXPECT_EQ(h.file(data_file_path(path, name)), "") << cp437::to_utf8(name);
}

TEST(DataDirectory, WritingOneCounterRewritesOnlyItsRecord) {
    Harness h;
    h.counters(1, 2, 3, 4);
    FolderLock held = h.machine().drives.lock_folder(kDefaultDataPath);
    DataChange change = open_data_change(h.machine().drives, held, kDefaultDataPath);
    RecordFile file = counter_file(change);
    write_counter(file, Counter::Students, 12);
    write_counter(file, Counter::Allocated, 0);
    change.commit(kTestStep);
    // Each counter fills four characters, right-aligned. Students is the second and Allocated the
    // fourth, so bytes 0 to 3 and 8 to 11 keep their old values.
    EXPECT_EQ(h.file("A:\\DATEN\\ANZAHL.DAT"), "   1  12   3   0");
    EXPECT_EQ(read_counter(file, Counter::Students), 12);
    EXPECT_EQ(read_counter(file, Counter::Wishes), 3);
}

TEST(DataDirectory, ACounterWrittenIntoAnEmptyFileLeavesTheOthersAtZero) {
    Harness h;
    FolderLock held = h.machine().drives.lock_folder(kDefaultDataPath);
    DataChange change = open_data_change(h.machine().drives, held, kDefaultDataPath);
    RecordFile file = counter_file(change);
    write_counter(file, Counter::Wishes, 7);
    change.commit(kTestStep);
    // Wishes is the third counter and starts at byte 8; the gap before it is filled with NULs, and
    // the file ends after it.
    EXPECT_EQ(h.file("A:\\DATEN\\ANZAHL.DAT"), std::string(8, '\0') + "   7");
    EXPECT_EQ(read_counter(file, Counter::Projects), 0);
    // Allocated would start at byte 12, past the end of the file, while Projects lies in the NUL
    // gap; both read as 0.
    EXPECT_EQ(read_counter(file, Counter::Allocated), 0);
}

TEST(DataDirectory, TheProgramShowsZeroCountersForAFreshDataDirectory) {
    Harness h;
    h.keys(Key::Enter);
    h.run();
    EXPECT_EQ(h.text(25, 2, 13), "Projekte:   0");
    EXPECT_EQ(h.text(25, 32, 4), "   0");
    EXPECT_EQ(h.text(25, 53, 4), "   0");
    EXPECT_EQ(h.text(25, 76, 4), "   0");
    // Showing the counters must not write them.
    EXPECT_EQ(h.file("A:\\DATEN\\ANZAHL.DAT"), "");
}
