// The journal of a data directory: a complete one is finished by whichever
// program opens the directory next, one cut short anywhere is dropped, and
// the temporary files of interrupted whole-file writes go.
#include "files/journal.h"

#include <gtest/gtest.h>

#include <functional>

#include "data/data_files.h"
#include "tool/tool_steps.h"

namespace {

// The two ranges overwrite bytes 4 to 7 and 12 to 15, counted from 0, of a 16-byte file, so "   1
// 5   0   0" becomes "   1   7   0   2". The second entry removes its file and carries no bytes.
const std::vector<journal::FileChange> kChange = {
    {"ANZAHL.DAT", false, 16, {{4, "   7"}, {12, "   2"}}},
    {"SCHUELER.SRT", true, 0, {}},
};

// SCHUELER.SRT is put there beforehand so that both its removal by a finished journal and its
// survival of a dropped one can be seen.
void leave_journal(Harness& h, const std::string& bytes) {
    h.counters(1, 5, 0, 0);
    h.write_file("A:\\DATEN\\SCHUELER.SRT", "   1");
    h.write_file("A:\\DATEN\\CHANGE.JNL", bytes);
}

struct Program {
    const char* name;
    std::function<void(Harness&)> open;
};

// The tool gets a command that merely lists counts: a journal has to be settled even when the
// program came to read.
const Program kPrograms[] = {
    {"selvatrix", [](Harness& h) { h.run(); }},
    {"mondoklar", [](Harness& h) { h.run_mondoklar(); }},
    {"tool", [](Harness& h) { run_tool(h, {"classes"}); }},
};

}  // namespace

TEST(Journal, ReadsBackAsWrittenAndNotAtAllWhenCutOrDamaged) {
    std::string bytes = journal::encode(kChange);
    auto decoded = journal::decode(bytes, kDataDirectoryFiles);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->size(), 2u);
    EXPECT_EQ((*decoded)[0].ranges[1].bytes, "   2");
    EXPECT_TRUE((*decoded)[1].removed);
    // Length 0 is included, so an empty journal is refused too; the longest cut lacks just the
    // last byte.
    for (std::size_t length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(journal::decode(bytes.substr(0, length), kDataDirectoryFiles)) << "cut at " << length;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::string damaged = bytes;
        // One flipped bit leaves the length right, so the content itself must be checked: a '7'
        // (0x37) in a range would otherwise come back as an apostrophe (0x27).
        damaged[at] = static_cast<char>(damaged[at] ^ 0x10);
        EXPECT_FALSE(journal::decode(damaged, kDataDirectoryFiles)) << "byte " << at;
    }
}

TEST(Journal, EveryProgramFinishesACompleteJournalWhenItOpensTheDirectory) {
    for (const Program& program : kPrograms) {
        Harness h;
        leave_journal(h, journal::encode(kChange));
        program.open(h);
        EXPECT_EQ(h.file(kCountersFile), "   1   7   0   2") << program.name;
        EXPECT_FALSE(h.exists("A:\\DATEN\\SCHUELER.SRT")) << program.name;
        EXPECT_FALSE(h.exists("A:\\DATEN\\CHANGE.JNL")) << program.name;
    }
}

TEST(Journal, EveryProgramDropsAJournalCutShort) {
    std::string bytes = journal::encode(kChange);
    for (const Program& program : kPrograms) {
        Harness h;
        // A single missing byte at the end must be enough for none of the changes to be applied.
        leave_journal(h, bytes.substr(0, bytes.size() - 1));
        program.open(h);
        EXPECT_EQ(h.file(kCountersFile), "   1   5   0   0") << program.name;
        EXPECT_EQ(h.file("A:\\DATEN\\SCHUELER.SRT"), "   1") << program.name;
        EXPECT_FALSE(h.exists("A:\\DATEN\\CHANGE.JNL")) << program.name;
    }
}

TEST(Journal, TheTemporaryFilesOfInterruptedWritesGoAndTheUsersFilesStay) {
    Harness h;
    h.counters(1, 5, 0, 0);
    h.write_file("A:\\DATEN\\SCHUELER.DAT.NEW", "half");
    // This name ends in .NEW as well, so the clean-up cannot go by the ending alone.
    h.write_file("A:\\DATEN\\NOTIZ.NEW", "a file of the user's own");
    h.run();
    EXPECT_FALSE(h.exists("A:\\DATEN\\SCHUELER.DAT.NEW"));
    EXPECT_TRUE(h.exists("A:\\DATEN\\NOTIZ.NEW"));

    // The configuration files' at the drive root, as each program starts.
    h.write_file("A:\\PROFIL.DAT.NEW", "half");
    // Provisioning a root already in use removes the leftover but keeps the finished PROFIL.DAT.
    h.machine().drives.provision();
    EXPECT_FALSE(h.exists("A:\\PROFIL.DAT.NEW"));
    EXPECT_TRUE(h.exists("A:\\PROFIL.DAT"));
}
