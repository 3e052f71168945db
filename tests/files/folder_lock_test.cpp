/*
 * Checks that a DOS folder can be held by one program at a time and that a refusal names the
 * holder when it can. The fixture gives each test its own machine; refusal() tries a lock and
 * turns the outcome into a line to compare. A second holder comes either from inside the test
 * process or from ChildHolding, which forks a child under a chosen process name. Locks end with
 * their objects, so the scopes in the tests decide when a folder is free again.
 */
#include "files/folder_lock.h"

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "files/root_lock.h"
#include "support/harness.h"

namespace fs = std::filesystem;

namespace {

struct FolderLockTest : ::testing::Test {
    Harness h;
    Drives& drives = h.machine().drives;
    fs::path daten = h.root() / "A" / "DATEN";
};

// The refusal line, or "no refusal" when the lock was taken.
std::string refusal(Drives& drives, const Text& dos_path) {
    try {
        // On success the lock is released as the function returns, so a probe leaves the folder
        // free again; errors other than FolderBusy pass through to the test.
        FolderLock lock = drives.lock_folder(dos_path);
    } catch (const FolderBusy& busy) {
        return busy.what();
    }
    return "no refusal";
}

const std::string kAnyProgram =
    "arbeitet schon SELVA-TRIX, MONDO-KLAR oder selvatrix-tool; bitte erst dieses Programm beenden.";

// A process of its own, under a program's name, that holds the folder until the object goes.
class ChildHolding {
  public:
    ChildHolding(const fs::path& folder, const char* name) {
        int ready[2], done[2];
        if (::pipe(ready) != 0 || ::pipe(done) != 0) throw std::runtime_error("pipe");
        pid_ = ::fork();
        // The child has to close its own copy of done[1]: its read would otherwise never see the
        // end when the parent closes the other copy.
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(done[1]);
            ::prctl(PR_SET_NAME, name);
            // The child reports the outcome as one byte and then waits on the other pipe; the
            // parent's constructor returns only after a 'y', so the lock is in force before the
            // test goes on.
            int fd = open_locked_folder(folder);
            char byte = fd >= 0 ? 'y' : 'n';
            (void)!::write(ready[1], &byte, 1);
            (void)!::read(done[0], &byte, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(done[0]);
        done_ = done[1];
        // Stays 'n' if the child ends before it writes, because the read then returns nothing.
        char byte = 'n';
        (void)!::read(ready[0], &byte, 1);
        ::close(ready[0]);
        if (byte != 'y') throw std::runtime_error("the child could not lock " + folder.string());
    }
    // Closing the write end gives the child's read its end of file and lets it exit; waiting for
    // it makes sure its descriptors, and the lock with them, are gone before the next step.
    ~ChildHolding() {
        ::close(done_);
        ::waitpid(pid_, nullptr, 0);
    }
    ChildHolding(const ChildHolding&) = delete;
    ChildHolding& operator=(const ChildHolding&) = delete;

  private:
    pid_t pid_ = -1;
    int done_ = -1;
};

}  // namespace

TEST_F(FolderLockTest, AnotherProgramsLockRefusesTheFolderUntilThatProgramEnds) {
    {
        OtherProgramLock other(daten);
        EXPECT_EQ(refusal(drives, "A:\\DATEN\\"_cp), "Mit A:\\DATEN\\ " + kAnyProgram);
    }
    FolderLock mine = drives.lock_folder("A:\\DATEN\\"_cp);
    EXPECT_TRUE(mine.holds());
    EXPECT_TRUE(folder_is_locked(daten));
    mine = FolderLock();
    EXPECT_FALSE(folder_is_locked(daten));
}

TEST_F(FolderLockTest, TheProgramTakesAFolderItHoldsAgainUnderAnyNameAndHoldsItUntilTheLastHandleGoes) {
    FolderLock first = drives.lock_folder("A:\\DATEN\\"_cp);
    FolderLock second = drives.lock_folder("a:\\daten\\.\\"_cp);
    FolderLock third = drives.lock_folder("A:\\DATEN\\X\\..\\"_cp);
    first = FolderLock();
    second = FolderLock();
    EXPECT_TRUE(folder_is_locked(daten));
    third = FolderLock();
    EXPECT_FALSE(folder_is_locked(daten));
}

TEST_F(FolderLockTest, TwoDriveRootsWhoseDrivesLinkOneFolderMeetOneLock) {
    TempRoot other_root;
    fs::create_directory_symlink(daten, other_root.path() / "C");
    FaultSwitch faults;
    // The same process but another Drives object: holding a folder again is a matter of one
    // Drives, not of the whole process.
    Drives second_program(other_root.path(), faults);
    {
        FolderLock mine = drives.lock_folder("A:\\DATEN\\"_cp);
        EXPECT_EQ(refusal(second_program, "C:\\"_cp), "Mit C:\\ " + kAnyProgram);
    }
    FolderLock theirs = second_program.lock_folder("C:\\"_cp);
    EXPECT_EQ(refusal(drives, "A:\\DATEN\\"_cp), "Mit A:\\DATEN\\ " + kAnyProgram);
}

TEST_F(FolderLockTest, TheRefusalNamesTheProgramThatHoldsTheFolder) {
    struct Case {
        const char* process;
        std::string shown;
    };
    for (const Case& c :
         {Case{"selvatrix", "SELVA-TRIX"}, {"mondoklar", "MONDO-KLAR"}, {"selvatrix-tool", "selvatrix-tool"}}) {
        ChildHolding child(daten, c.process);
        EXPECT_EQ(refusal(drives, "A:\\DATEN\\"_cp),
                  "Mit A:\\DATEN\\ arbeitet schon " + c.shown + "; bitte erst " + c.shown + " beenden.");
    }
    // Any other process is no program of the user's to name.
    ChildHolding stranger(daten, "backup");
    EXPECT_EQ(refusal(drives, "A:\\DATEN\\"_cp), "Mit A:\\DATEN\\ " + kAnyProgram);
}

TEST_F(FolderLockTest, TheRootRefusalNamesTheProgramToo) {
    ChildHolding child(h.root(), "selvatrix");
    try {
        RootLock second(h.root());
        ADD_FAILURE() << "a second lock was taken";
    } catch (const RootBusy& busy) {
        EXPECT_EQ(std::string(busy.what()),
                  "Auf " + h.root().string() + " läuft schon SELVA-TRIX; bitte erst SELVA-TRIX beenden.");
    }
}

TEST_F(FolderLockTest, AMissingFolderOrAFileIsNoFolderToLock) {
    h.write_file("C:\\DATEI", "x");
    EXPECT_EQ(error_of([&] { drives.lock_folder("C:\\FEHLT\\"_cp); }), dos::kPathNotFound);
    EXPECT_EQ(error_of([&] { drives.lock_folder("C:\\DATEI\\"_cp); }), dos::kPathNotFound);
}
