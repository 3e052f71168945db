// Journals a second person could drop into a shared data folder: each names
// something a change never writes, reaches past a file's bound, or leads
// through a link or to a FIFO. Every one is dropped whole before anything of
// it is applied, no program hangs on it, every file inside and outside the
// folder keeps its bytes, and the drop is said.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <map>

#include "data/data_files.h"
#include "files/journal.h"
#include "support/screen_checks.h"
#include "tool/tool_steps.h"

namespace fs = std::filesystem;

namespace {

using Files = std::map<std::string, std::string>;

// Every file below the drive root and beside it, links and FIFOs by what they are.
Files everything(const Harness& h) {
    // Maps each path below the harness root, such as A/DATEN/ANZAHL.DAT, to its contents or kind,
    // so that comparing two maps finds created, removed and changed entries alike.
    Files files;
    for (const auto& entry : fs::recursive_directory_iterator(h.root())) {
        std::string name = entry.path().lexically_relative(h.root()).string();
        // Links are asked for first because is_regular_file follows them and would record the
        // target's bytes instead of the link.
        if (entry.is_symlink())
            files[name] = "-> " + fs::read_symlink(entry.path()).string();
        else if (entry.is_regular_file())
            files[name] = host_bytes(entry.path());
        else
            files[name] = entry.is_directory() ? "<folder>" : "<other>";
    }
    return files;
}

// An acceptable entry that sets the second counter to 7. The school starts with 5 there, so
// applying it would show in the comparison.
const journal::FileChange kGoodEntry = {"ANZAHL.DAT", false, 16, {{4, "   7"}}};

struct Hostile {
    const char* name;
    // Runs after the school is set up, so it may replace files that already exist.
    std::function<std::string(Harness&)> make;  // the journal's bytes; may prepare the folder
};

// Uses the journal's own encoder, so the entries themselves, not damaged framing, must cause the
// drop.
std::string journal_of(std::vector<journal::FileChange> changes) {
    return journal::encode(changes);
}

// Several cases put the good entry first. A reader that applied entries one by one would change
// ANZAHL.DAT before it met the bad one, so these cases show that the whole journal is checked
// beforehand.
const Hostile kHostile[] = {
    {"absolute name",
     [](Harness& h) {
         return journal_of({{(h.root() / "outside.txt").string(), false, 3, {{0, "bad"}}}});
     }},
    {"name climbing out",
     [](Harness&) {
         // The journal lies in A/DATEN, so two steps up lead to outside.txt in the harness root.
         return journal_of({{"../../outside.txt", false, 3, {{0, "bad"}}}});
     }},
    {"link in the middle",
     [](Harness& h) {
         // The name has no .. in it and still leaves the folder, because SUBL points at the
         // harness root.
         fs::create_directory_symlink(h.root(), h.root() / "A" / "DATEN" / "SUBL");
         return journal_of({{"SUBL/outside.txt", false, 3, {{0, "bad"}}}});
     }},
    {"data file that is a link",
     [](Harness& h) {
         // The school already made this file, and create_symlink fails on an existing name.
         fs::remove(h.root() / "A" / "DATEN" / "SCHUELER.SRT");
         fs::create_symlink(h.root() / "outside.txt", h.root() / "A" / "DATEN" / "SCHUELER.SRT");
         return journal_of({kGoodEntry, {"SCHUELER.SRT", false, 0, {}}});
     }},
    {"data file that is a FIFO",
     [](Harness& h) {
         fs::remove(h.root() / "A" / "DATEN" / "SCHUELER.SRT");
         ::mkfifo((h.root() / "A" / "DATEN" / "SCHUELER.SRT").c_str(), 0644);
         // Opening a FIFO for writing can block until a reader comes, so its kind has to be found
         // out without such an open.
         return journal_of({kGoodEntry, {"SCHUELER.SRT", false, 4, {{0, "   2"}}}});
     }},
    {"the folder itself",
     [](Harness&) {
         return journal_of({kGoodEntry, {".", true, 0, {}}});
     }},
    {"huge offset",
     [](Harness&) {
         // 2 to the power 63 is one more than a signed 64-bit offset can hold.
         return journal_of({kGoodEntry, {"ZAHLEN.SRT", false, 4, {{1ull << 63, "   1"}}}});
     }},
    {"huge size",
     [](Harness&) {
         // 2 to the power 43 bytes is 8 TiB, asked for without a single byte to write.
         return journal_of({kGoodEntry, {"PROJEKTE.DAT", false, 1ull << 43, {}}});
     }},
    {"too many entries",
     [](Harness&) {
         std::vector<journal::FileChange> changes(200, kGoodEntry);
         return journal_of(changes);
     }},
    {"a file named twice",
     [](Harness&) {
         // Each entry would pass alone; the repeated name is what makes the journal unacceptable.
         return journal_of({kGoodEntry, kGoodEntry});
     }},
    {"a good entry before a bad one",
     [](Harness&) {
         return journal_of({kGoodEntry, {"NOTIZEN.TXT", false, 3, {{0, "bad"}}}});
     }},
    {"a data file's name in another case",
     [](Harness&) {
         // The school's file is SCHUELER.SRT; names must match in case too.
         return journal_of({{"schueler.srt", false, 4, {{0, "   2"}}}});
     }},
    {"a valid journal of the drive root's files",
     [](Harness&) {
         return journal_of({{"PROFIL.DAT", false, 3, {{0, "bad"}}}});
     }},
};

// Both programs have to drop the journal and say so, one on its screen and the other on its error
// output.
const struct {
    const char* name;
    std::function<std::string(Harness&)> open;  // what it shows of the drop
} kOpeners[] = {
    {"selvatrix",
     [](Harness& h) {
         h.run();
         return h.dump();
     }},
    {"tool", [](Harness& h) { return run_tool(h, {"classes"}).err; }},
};

// Gives the folder known contents and puts a file outside it that several journals aim at.
void school(Harness& h) {
    h.counters(1, 5, 0, 0);
    h.write_file("A:\\DATEN\\SCHUELER.SRT", "   1");
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // first snapshot.
    std::ofstream(h.root() / "outside.txt") << "outside";
}

}  // namespace

TEST(HostileJournal, IsDroppedWholeAndSaid) {
    for (const Hostile& hostile : kHostile) {
        for (const auto& opener : kOpeners) {
            SCOPED_TRACE(std::string(hostile.name) + ", " + opener.name);
            Harness h;
            school(h);
            h.write_file("A:\\DATEN\\CHANGE.JNL", hostile.make(h));
            // Taken after make, so the links and FIFOs it planted count as part of the state to be
            // kept.
            Files before = everything(h);
            // Erased from the first snapshot alone: a journal still there afterwards makes the
            // comparison fail.
            before.erase("A/DATEN/CHANGE.JNL");
            std::string shown = opener.open(h);
            Files after = everything(h);
            after.erase("A/STFARBEN.DAT");  // SELVA-TRIX's start makes it, as it always did
            EXPECT_EQ(after, before);
            EXPECT_NE(shown.find("CHANGE.JNL"), std::string::npos) << shown;
            EXPECT_NE(shown.find("verworfen"), std::string::npos) << shown;
        }
    }
}

TEST(HostileJournal, SelvatrixSaysTheDropInsideItsBox) {
    Harness h;
    school(h);
    // Text that is no complete journal is dropped with the same message as a well-formed one with
    // bad entries.
    h.write_file("A:\\DATEN\\CHANGE.JNL", "SXJOURNAL1 cut short");
    h.run();
    EXPECT_TRUE(frame_at(h, 14, 5, 6, 71)) << h.dump();
    EXPECT_EQ(h.text(15, 8, 65), "Ein unterbrochener oder fremder Änderungsschritt wurde verworfen:");
    EXPECT_EQ(h.text(16, 31, 19), "A:\\DATEN\\CHANGE.JNL");
    EXPECT_EQ(h.text(17, 21, 38), "Die Daten sind wie vor diesem Schritt.");
}

// Here the journal's own name is the link or FIFO, so it must be recognised before it is opened.
TEST(HostileJournal, AJournalThatIsALinkOrAFifoIsRemovedUnreadAndUnfollowed) {
    for (bool fifo : {false, true}) {
        Harness h;
        school(h);
        fs::path journal = h.root() / "A" / "DATEN" / "CHANGE.JNL";
        if (fifo)
            ::mkfifo(journal.c_str(), 0644);
        else
            fs::create_symlink(h.root() / "outside.txt", journal);
        Files before = everything(h);
        before.erase("A/DATEN/CHANGE.JNL");
        ToolRun run = run_tool(h, {"classes"});
        // The drop is a notice, not an error: the command still succeeds.
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_NE(run.err.find("verworfen"), std::string::npos) << run.err;
        // Equality shows that the link or FIFO itself is gone and that outside.txt, the link's
        // target, kept its bytes.
        EXPECT_EQ(everything(h), before) << (fifo ? "FIFO" : "link");
    }
}
