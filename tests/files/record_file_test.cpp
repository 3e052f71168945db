/*
 * Checks fixed-length record files as a data change uses them: writes collect in the change, reads
 * through the same file already see them, and the disk follows at commit. A commit goes through
 * the journal CHANGE.JNL; when a write fails, the files have their old contents, the journal is
 * gone and the change can be committed again. The fixture takes the folder lock before it opens
 * the change, and bytes() reads the disk, so a test can compare both sides.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "data/data_files.h"
#include "support/harness.h"

namespace {

struct RecordFileTest : ::testing::Test {
    Harness h;
    Drives& drives = h.machine().drives;
    FolderLock held = drives.lock_folder("A:\\DATEN\\"_cp);
    // Needs held and is therefore declared after it: members are built in this order and destroyed
    // in reverse, the change before the lock.
    DataChange change = open_data_change(drives, held, "A:\\DATEN\\"_cp);
    std::string bytes() const { return h.file("A:\\DATEN\\ZAHLEN.SRT"); }
};

}  // namespace

TEST_F(RecordFileTest, OpeningCreatesTheFileAndReadsPastTheEndGiveNul) {
    RecordFile file = change.records("ZAHLEN.SRT"_cp, 4);
    EXPECT_TRUE(h.exists("A:\\DATEN\\ZAHLEN.SRT")) << "made when the change opens it";
    EXPECT_EQ(bytes(), "");
    EXPECT_EQ(file.read(1), std::string(4, '\0'));
    EXPECT_EQ(file.read(1000), std::string(4, '\0'));
}

TEST_F(RecordFileTest, WritesExactlyOneWholeRecordInPlace) {
    RecordFile file = change.records("ZAHLEN.SRT"_cp, 4);
    // Record 3 of an empty file starts at byte 8, so the commit fills records 1 and 2 with NUL.
    file.write(3, "  12");
    change.commit(kTestStep);
    EXPECT_EQ(bytes(), std::string(8, '\0') + "  12");
    file.write(1, "7");        // padded with blanks
    file.write(2, "abcdefg");  // cut to the record length
    EXPECT_EQ(bytes(), std::string(8, '\0') + "  12") << "not before the change commits";
    change.commit(kTestStep);
    EXPECT_EQ(bytes(), "7   abcd  12");
    // A short write replaces the whole record: the blank behind the point takes the place of the
    // old 'd'.
    file.write(2, "  .");
    change.commit(kTestStep);
    EXPECT_EQ(bytes(), "7     .   12");
    EXPECT_EQ(file.read(2), "  . ");
}

TEST_F(RecordFileTest, AShortLastRecordReadsWithNulBehindIt) {
    // Seven bytes make one whole record and three bytes of a second.
    h.write_file("A:\\DATEN\\ZAHLEN.SRT", "   1  2");
    RecordFile file = change.records("ZAHLEN.SRT"_cp, 4);
    EXPECT_EQ(file.read(1), "   1");
    EXPECT_EQ(file.read(2), std::string("  2") + '\0');
}

TEST_F(RecordFileTest, AFailedCommitLeavesTheFileAndARetryWritesTheWholeChange) {
    RecordFile file = change.records("ZAHLEN.SRT"_cp, 4);
    file.write(1, "   1");
    change.commit(kTestStep);
    file.write(2, "   2");
    for (const char* failing : {"CHANGE.JNL", "ZAHLEN.SRT"}) {
        // An armed fault strikes once, so the commit after the loop succeeds without any
        // disarming.
        h.faults().arm(FileOp::Write, failing, dos::kDiskFull);
        EXPECT_EQ(error_of([&] { change.commit(kTestStep); }), dos::kDiskFull) << failing;
        EXPECT_EQ(bytes(), "   1") << failing;
        EXPECT_FALSE(h.exists("A:\\DATEN\\CHANGE.JNL")) << failing;
        EXPECT_EQ(file.read(2), "   2") << "the change keeps its writes";
    }
    change.commit(kTestStep);
    EXPECT_EQ(bytes(), "   1   2");
}

TEST_F(RecordFileTest, AViewReadsTheDiskAsItStands) {
    RecordView outside = drives.view_records("A:\\ZAHLEN.SRT"_cp, 4);
    EXPECT_EQ(h.file("A:\\ZAHLEN.SRT"), "") << "made when it is opened";
    RecordFile inside = change.records("ZAHLEN.SRT"_cp, 4);
    inside.write(1, "   1");
    RecordView view = drives.view_records("A:\\DATEN\\ZAHLEN.SRT"_cp, 4);
    EXPECT_EQ(view.read(1), std::string(4, '\0')) << "not before the change commits";
    // The open view needs no reopening: its next read shows what the commit wrote.
    change.commit(kTestStep);
    EXPECT_EQ(view.read(1), "   1");
}

TEST_F(RecordFileTest, FaultsOnOpenAndRead) {
    h.faults().arm(FileOp::Open, "ZAHLEN", dos::kDiskNotReady);
    EXPECT_THROW(change.records("ZAHLEN.SRT"_cp, 4), DosError);
    RecordFile file = change.records("ZAHLEN.SRT"_cp, 4);
    h.faults().arm(FileOp::Read, "ZAHLEN", dos::kDiskNotReady);
    EXPECT_THROW(file.read(1), DosError);
    EXPECT_EQ(file.read(1), std::string(4, '\0'));
}

TEST_F(RecordFileTest, RecordNumbersStartAtOneAndAClosedFileIsAnError) {
    RecordFile file = change.records("ZAHLEN.SRT"_cp, 4);
    for (long record : {0L, -1L}) {
        try {
            file.write(record, "x");
            FAIL() << record;
        } catch (const DosError& error) {
            EXPECT_EQ(error.number, dos::kBadRecordNumber);
        }
    }
    EXPECT_EQ(bytes(), "");
    file.close();
    EXPECT_FALSE(file.is_open());
    try {
        // Record 1 would be a valid number, so the error can only come from the closed file.
        file.read(1);
        FAIL();
    } catch (const DosError& error) {
        EXPECT_EQ(error.number, dos::kBadFileNumber);
    }
}

TEST_F(RecordFileTest, AMovedFileKeepsItsHandle) {
    RecordFile first = change.records("ZAHLEN.SRT"_cp, 4);
    RecordFile second = std::move(first);
    EXPECT_FALSE(first.is_open());
    // Written through the new owner; the commit still finds the write, and moving the handle back
    // afterwards keeps its path and record length.
    second.write(1, "   9");
    change.commit(kTestStep);
    first = std::move(second);
    EXPECT_EQ(first.read(1), "   9");
    EXPECT_EQ(first.record_length(), 4);
    EXPECT_EQ(first.dos_path(), "A:\\DATEN\\ZAHLEN.SRT"_cp);
}

TEST_F(RecordFileTest, AFailureInTheMiddleOfACommitPutsBackTheFilesWrittenBeforeIt) {
    h.write_file("A:\\DATEN\\ANZAHL.DAT", "   1   2   3   4");
    h.write_file("A:\\DATEN\\ZAHLEN.SRT", "   9");
    RecordFile counters = change.records("ANZAHL.DAT"_cp, 4);
    RecordFile order = change.records("ZAHLEN.SRT"_cp, 4);
    counters.write(2, "  20");
    counters.write(5, "  50");  // the file grows
    order.write(1, "   7");
    // ANZAHL.DAT is written first, then ZAHLEN.SRT fails.
    h.faults().arm(FileOp::Write, "ZAHLEN.SRT", dos::kDiskFull);
    EXPECT_EQ(error_of([&] { change.commit(kTestStep); }), dos::kDiskFull);
    // Record 2 has its old value and the file is back to 16 bytes, so the growth is undone as
    // well.
    EXPECT_EQ(h.file("A:\\DATEN\\ANZAHL.DAT"), "   1   2   3   4");
    EXPECT_EQ(bytes(), "   9");
    EXPECT_FALSE(h.exists("A:\\DATEN\\CHANGE.JNL"));
    change.commit(kTestStep);
    EXPECT_EQ(h.file("A:\\DATEN\\ANZAHL.DAT"), "   1  20   3   4  50");
    EXPECT_EQ(bytes(), "   7");
}
