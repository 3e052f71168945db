// SELVA-TRIX holds the folder of its data path, and takes the folder of a
// new path before it uses it; another program's folder is refused.
#include <gtest/gtest.h>

#include "files/folder_lock.h"
#include "mondoklar/mondoklar.h"
#include "paths/path_steps.h"
#include "tool/tool_steps.h"

namespace fs = std::filesystem;

namespace {

// C:\PW\ with the counter file of a small data folder.
fs::path pw_folder(Harness& h) {
    fs::path folder = h.root() / "C" / "PW";
    fs::create_directories(folder);
    write_host_file(folder / "ANZAHL.DAT", "   1   2   0   0");
    return folder;
}

// Every file below the drive root with its bytes, to show nothing changed.
// The colour scheme and the counter file are there before, as every start leaves them.
std::string all_files(Harness& h) {
    // A start would add these two files and make a later listing differ. They are created only
    // when missing, so counters that a test has set stay as they are.
    if (!h.exists("A:\\STFARBEN.DAT")) h.write_file("A:\\STFARBEN.DAT", "");
    if (!h.exists(kCountersFile)) h.counters(0, 0, 0, 0);
    std::string all;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(h.root()))
        if (entry.is_regular_file())
            all += fs::relative(entry.path(), h.root()).string() + "=" + host_bytes(entry.path()) + "\n";
    return all;
}

const ExpectedBox kAnyProgramBusy = {.name = "folder busy",
                                     .top = 14,
                                     .left = 9,
                                     .rows = 5,
                                     .columns = 63,
                                     .attr = attrs::kError,
                                     .title_column = 36,
                                     .title = " Problem ",
                                     .lines = {{15, 14, "Mit diesem Pfad arbeitet gerade ein anderes Programm:"},
                                               {16, 19, "SELVA-TRIX, MONDO-KLAR oder selvatrix-tool."},
                                               {17, 23, "Bitte erst dieses Programm beenden."}}};

}  // namespace

TEST(FolderLocks, SelvatrixHoldsItsDataFolderWhileItRuns) {
    Harness h;
    bool held = false;
    // The action takes its turn among the keys, so the probe runs while the program is waiting for
    // input and not before it starts or after it ends.
    h.keys(Action{[&] { held = folder_is_locked(h.root() / "A" / "DATEN"); }}, Key::Enter);
    h.run();
    EXPECT_TRUE(held);
    EXPECT_FALSE(folder_is_locked(h.root() / "A" / "DATEN"));
}

TEST(FolderLocks, SelvatrixDoesNotStartInADataFolderAnotherProgramHolds) {
    Harness h;
    h.counters(1, 2, 0, 0);
    std::string before = all_files(h);
    // The lock is taken inside the test and stands for the other program; it stays held until the
    // end of the test, also during the comparison of the files.
    OtherProgramLock other(h.root() / "A" / "DATEN");
    try {
        h.keys(Key::Enter).run();
        // Reached only if the run returns normally; without this line a start that was not refused
        // would pass unnoticed.
        ADD_FAILURE() << "started";
    } catch (const FolderBusy& busy) {
        EXPECT_EQ(std::string(busy.what()),
                  "Mit A:\\DATEN\\ arbeitet schon SELVA-TRIX, MONDO-KLAR oder "
                  "selvatrix-tool; bitte erst dieses Programm beenden.");
    }
    EXPECT_EQ(all_files(h), before);
}

// A harness whose folder `held` (below its root) another program holds, and
// the files as they stood before the program ran.
struct HeldFolderRun {
    // The order matters: the fixture may add to or replace what the counters call wrote, the
    // listing must include both, and the lock comes last, before any key is played.
    explicit HeldFolderRun(const std::function<fs::path(Harness&)>& fixture) {
        h.counters(3, 4, 0, 0);
        fs::path held = fixture(h);
        before = all_files(h);
        other = std::make_unique<OtherProgramLock>(held);
    }
    Harness h;
    std::string before;
    // Declared after the harness and therefore destroyed before it, so the lock is let go while
    // the harness that owns the folder still exists.
    std::unique_ptr<OtherProgramLock> other;
};

TEST(FolderLocks, ChangingToAPathAnotherProgramHoldsIsRefusedAndTheOldPathStays) {
    auto change_to_pw = [](Harness& h) {
        datenpfad(h, "a");
        // "A:\DATEN\" has nine characters; fewer Dels would leave a rest of the old path behind
        // the typed one.
        clear_field(h, 9);
        h.keys("c:\\pw", Key::Enter);
    };
    // A run stops where its keys run out. The same start is therefore played three times, each
    // time one key further: to the box, back to the entry, and out to the menu.
    HeldFolderRun box(pw_folder);
    change_to_pw(box.h);
    box.h.run();
    EXPECT_TRUE(box_shown(box.h, kAnyProgramBusy));

    // Back in the entry, with the old path in the field.
    HeldFolderRun back(pw_folder);
    change_to_pw(back.h);
    back.h.keys(Key::Enter);
    back.h.run();
    EXPECT_TRUE(shows(back.h, 23, 26, "A:\\DATEN\\ "));
    EXPECT_TRUE(shows(back.h, 9, 43, " Aktuellen Pfad ändern "));

    HeldFolderRun left(pw_folder);
    change_to_pw(left.h);
    left.h.keys(Key::Enter, Key::Esc);
    left.h.run();
    EXPECT_TRUE(is_open(left.h, Menu::Datenpfad)) << left.h.dump();
    EXPECT_TRUE(shows(left.h, 23, 26, "A:\\DATEN\\ "));
    // The counts 3 and 4 come from the old folder. The counter file in C:\PW holds 1 and 2, so a
    // status line read from the new path would show.
    EXPECT_EQ(left.h.text(25, 1, 80),
              " Projekte:   3        Schüler:    4        Wünsche:    0        Zugeteilt:    0 ");
    EXPECT_EQ(all_files(left.h), left.before);
}

TEST(FolderLocks, APathChangeGivenUpAtTheProfileKeepsTheOldFolderHeld) {
    Harness h;
    fs::path pw = pw_folder(h);
    // Both start with the value that fails the test, so an action that never runs cannot pass for
    // a correct result.
    bool old_held = false, new_held = true;
    // The failing write comes when the new path is to be recorded, after the program has gone on
    // to the new folder; giving up there has to undo that step.
    h.faults().arm(FileOp::Write, "PROFIL.DAT", dos::kWriteProtected);
    datenpfad(h, "a");
    clear_field(h, 9);
    // Esc in the problem box of the profile: back to the menu.
    h.keys("c:\\pw", Key::Enter, Key::Esc, Action{[&] {
               old_held = folder_is_locked(h.root() / "A" / "DATEN");
               new_held = folder_is_locked(pw);
           }},
           Key::Esc);
    h.run();
    EXPECT_TRUE(old_held);
    EXPECT_FALSE(new_held);
    EXPECT_TRUE(shows(h, 23, 26, "A:\\DATEN\\ "));
}

TEST(FolderLocks, ChangingToTheFolderInUseUnderAnotherNameIsNoRefusal) {
    Harness h;
    // Both names lead to one folder, which the running program itself already holds. Its own lock
    // must not be mistaken for that of another program.
    fs::create_directory_symlink(h.root() / "A" / "DATEN", h.root() / "A" / "AUCH");
    datenpfad(h, "a");
    clear_field(h, 9);
    h.keys("a:\\auch", Key::Enter);
    h.run();
    EXPECT_TRUE(is_open(h, Menu::Datenpfad)) << h.dump();
    // The profile keeps the name that was typed, in capitals and with a closing backslash:
    // "a:\auch" becomes "A:\AUCH\", not the folder the link points to.
    EXPECT_EQ(h.file("A:\\PROFIL.DAT"), profile_with_path("A:\\AUCH\\"));
}

TEST(FolderLocks, ANewPathAnotherProgramTookMeanwhileIsNotMadeCurrent) {
    // The first round ends with the box on the screen, the second closes it with Enter and looks
    // at what is left.
    for (bool after_the_box : {false, true}) {
        Harness h;
        std::unique_ptr<OtherProgramLock> other;
        datenpfad(h, "z");
        // The folder is taken between the typed path and the answer "j". A check made only when
        // the path was entered would come too early to notice it.
        h.keys("c:\\neu", Key::Enter,
               Action{[&] { other = std::make_unique<OtherProgramLock>(h.root() / "C" / "NEU"); }}, "j");
        if (after_the_box) h.keys(Key::Enter);
        h.run();
        if (!after_the_box) {
            EXPECT_TRUE(box_shown(h, kAnyProgramBusy));
            continue;
        }
        EXPECT_TRUE(is_open(h, Menu::Datenpfad)) << h.dump();
        EXPECT_TRUE(shows(h, 23, 26, "A:\\DATEN\\ "));
        EXPECT_EQ(h.file("A:\\PROFIL.DAT"), profile_with_path("A:\\DATEN\\"));
        // The folder is there, but no data file may have been put into it.
        EXPECT_TRUE(fs::is_empty(h.root() / "C" / "NEU"));
    }
}

// Keys into a path entry that ends at the refusal box; after the box the
// "Datenpfad" menu is open again and no file has changed.
void expect_refused(const std::function<fs::path(Harness&)>& fixture, const std::function<void(Harness&)>& keys) {
    // The keys passed in must end with the one that brings up the box. They are played twice on
    // fresh fixtures, since the second run needs one more Enter to close the box before the menu
    // and the files can be checked.
    HeldFolderRun box(fixture);
    keys(box.h);
    box.h.run();
    EXPECT_TRUE(box_shown(box.h, kAnyProgramBusy));

    HeldFolderRun after(fixture);
    keys(after.h);
    after.h.keys(Key::Enter);
    after.h.run();
    EXPECT_TRUE(is_open(after.h, Menu::Datenpfad)) << after.h.dump();
    EXPECT_EQ(all_files(after.h), after.before);
}

TEST(FolderLocks, APathAnotherProgramHoldsIsNotDeleted) {
    expect_refused(pw_folder, [](Harness& h) {
        datenpfad(h, "l");
        h.keys("c:\\pw", Key::Enter, "j");
    });
}

TEST(FolderLocks, TheCurrentPathIsNotDeletedWhenAnotherProgramHoldsDriveA) {
    auto current_pw_and_drive_a = [](Harness& h) {
        pw_folder(h);
        h.write_file("A:\\PROFIL.DAT", profile_with_path("C:\\PW\\"));
        return h.root() / "A";
    };
    expect_refused(current_pw_and_drive_a, [](Harness& h) {
        datenpfad(h, "l");
        h.keys("c:\\pw", Key::Enter, "j");
    });
}

TEST(FolderLocks, ACopyIsRefusedWhenAnotherProgramHoldsTheSourceOrTheDestination) {
    // Builds both possible sources and the destination, and returns the destination as the folder
    // to hold. The second case below uses it for its files only and returns the source instead.
    auto source_and_destination = [](Harness& h) {
        h.projects({{"Theater", "Frau A"}});
        fs::create_directories(h.root() / "C" / "QUELLE");
        write_host_file(h.root() / "C" / "QUELLE" / "ANZAHL.DAT", "   0   0   0   0");
        return pw_folder(h);
    };
    // The destination held.
    expect_refused(source_and_destination, [](Harness& h) {
        datenpfad(h, "k");
        // The first Enter accepts the source already in the field, the current path A:\DATEN\;
        // then the destination is typed.
        h.keys(Key::Enter, "c:\\pw", Key::Enter, Key::Enter);
    });
    // The source held.
    expect_refused(
        [&](Harness& h) {
            source_and_destination(h);
            return h.root() / "C" / "QUELLE";
        },
        [](Harness& h) {
            datenpfad(h, "k");
            // Here the offered source has to go first, because C:\QUELLE is the one that is held.
            clear_field(h, 9);
            h.keys("c:\\quelle", Key::Enter, "c:\\pw", Key::Enter, Key::Enter);
        });
}

TEST(FolderLocks, TheToolIsRefusedBesideARunningSelvatrixAndChangesNothing) {
    Harness h;
    h.students({{"Alt", "Anna", "7a"}});
    std::string before = data_files(h);
    std::string csv = write_host_file(h, "list.csv", "Neu;Nina;8a\n");
    ToolRun run;
    // The tool runs from inside the key script, at a moment when SELVA-TRIX has its data folder
    // open. Its exit code and messages are kept in `run` and checked after the program has ended.
    h.keys(Action{[&] { run = run_tool(h, {"import", "students", csv}); }}, Key::Enter);
    h.run();
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err,
              "selvatrix-tool: Mit A:\\DATEN\\ arbeitet schon SELVA-TRIX, MONDO-KLAR oder selvatrix-tool; "
              "bitte erst dieses Programm beenden.\n");
    // The student "Neu" from the list must not have arrived, not even in part.
    EXPECT_EQ(data_files(h), before);
}

TEST(FolderLocks, MondoklarIsRefusedBesideARunningSelvatrixAndChangesNothing) {
    Harness h;
    h.students({{"Alt", "Anna", "7a"}});
    std::string before = data_files(h);
    bool refused = false;
    h.keys(Action{[&] {
               // A second program on the same drive root, with drives of its own.
               ScriptedConsole console;
               FixedClock clock{DateTime{1990, 3, 5, 10, 30, 0}};
               SequenceRandom random{{0.5}};
               // The same root means the same folders on the host, so the two machines meet only
               // through the lock.
               Machine other(console, clock, random, h.root());
               console.push(Key::Enter);
               // If the program did start, its single Enter would soon be used up. That exception
               // is swallowed, `refused` stays false, and the expectation after the run reports
               // it.
               try {
                   run_mondoklar(other);
               } catch (const FolderBusy&) {
                   refused = true;
               } catch (const ScriptExhausted&) {
               }
           }},
           Key::Enter);
    h.run();
    EXPECT_TRUE(refused);
    EXPECT_EQ(data_files(h), before);
}

TEST(FolderLocks, AVanishedDataPathFallsBackToDriveAWhichTheProgramThenHolds) {
    Harness h;
    // No folder C:\FEHLT exists in this harness, so the path in the profile cannot be used at the
    // start.
    h.write_file("A:\\PROFIL.DAT", profile_with_path("C:\\FEHLT\\"));
    bool held = false;
    h.keys(Action{[&] { held = folder_is_locked(h.root() / "A"); }}, Key::Enter);
    h.run();
    // The lock has to follow the path: after the fallback it is the folder of drive A itself that
    // must be held, not the missing one.
    EXPECT_TRUE(held);
    EXPECT_TRUE(shows(h, 23, 26, "A:\\ "));
}

TEST(FolderLocks, NoFallBackToDriveAWhileAnotherProgramHoldsIt) {
    Harness h;
    h.write_file("A:\\PROFIL.DAT", profile_with_path("C:\\FEHLT\\"));
    std::string before = all_files(h);
    // Taken after the listing and before the run, so the start finds its only way out already
    // closed.
    OtherProgramLock other(h.root() / "A");
    h.run();
    EXPECT_TRUE(box_shown(h, kAnyProgramBusy));

    Harness ended;
    ended.write_file("A:\\PROFIL.DAT", profile_with_path("C:\\FEHLT\\"));
    OtherProgramLock other_there(ended.root() / "A");
    // Enter answers the box, and with no folder left to work in the program ends instead of
    // opening its title window.
    ended.keys(Key::Enter).run();
    EXPECT_TRUE(ended.ended());
    EXPECT_EQ(all_files(h), before);
}

TEST(FolderLocks, AFolderReplacedUnderARunningSelvatrixIsRefusedAndNothingIsWrittenIntoIt) {
    Harness h;
    h.projects({{"Theater", "Frau Abel", 5, 13, 1, 2}});
    h.students({{"Eder", "Eva", "7a", 1, 1, 1}});
    fs::path data = h.root() / "A" / "DATEN";
    std::map<std::string, std::string> restored;
    // A restore from a backup while the program runs: the folder moved away, a copy in its place.
    auto replace_folder = [&] {
        // A renamed folder is still the one the program locked, only under another name. The copy
        // then made at the old path is a different folder that nobody has locked, although its
        // path and files look the same.
        fs::rename(data, h.root() / "A" / "DATEN.ALT");
        fs::copy(h.root() / "A" / "DATEN.ALT", data);
        // The bytes are recorded right after the copy, so each later write into the new folder
        // shows up in the comparison.
        for (const auto& entry : fs::directory_iterator(data))
            restored[entry.path().filename().string()] = host_bytes(entry.path());
    };
    open_menu(h, Menu::Zuteilung);
    // The folder is exchanged while the menu waits for a key; "N" then starts the work that would
    // write into it.
    h.keys(Action{replace_folder}, "N");
    h.run();
    EXPECT_TRUE(frame_at(h, 13, 5, 7, 71));
    EXPECT_EQ(h.text(14, 12, 57), "Der Ordner des Datenpfades wurde ersetzt oder verschoben,");
    EXPECT_EQ(h.text(15, 36, 9), "A:\\DATEN\\");
    EXPECT_EQ(h.text(16, 6, 69), "während SELVA-TRIX darin arbeitete. Es wird nichts hineingeschrieben.");
    std::map<std::string, std::string> now;
    for (const auto& entry : fs::directory_iterator(data))
        now[entry.path().filename().string()] = host_bytes(entry.path());
    EXPECT_EQ(now, restored);
    // One student means one record, so the substring reaches from its third last byte to the end
    // of the file. Blanks there show that the moved folder was not written to either.
    EXPECT_EQ(h.file("A:\\DATEN.ALT\\SCHUELER.DAT").substr(StudentRecord::kLength - 3), "   ")
        << "nor into the old one";
}
