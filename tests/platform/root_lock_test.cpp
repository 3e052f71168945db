/*
 * Checks that one drive root serves one program at a time, and that the lock does not disturb the
 * setting up of a new root. Each lock lives in a scope, whose end stands for the end of its
 * program.
 */
#include "platform/root_lock.h"

#include <gtest/gtest.h>

#include "support/harness.h"

namespace fs = std::filesystem;

TEST(RootLockTest, ASecondProgramOnTheSameRootIsRefusedUntilTheFirstEnds) {
    TempRoot temp;
    fs::path root = temp.path() / "root";
    {
        RootLock first(root);
        try {
            RootLock second(root);
            ADD_FAILURE() << "a second lock was taken";
        } catch (const RootBusy& busy) {
            EXPECT_EQ(std::string(busy.what()), "Auf " + root.string() +
                                                    " läuft schon SELVA-TRIX oder MONDO-KLAR; bitte erst dieses "
                                                    "Programm beenden.");
        }
        // Taken while `first` is still held: the lock concerns one root only.
        RootLock elsewhere(temp.path() / "other");
    }
    RootLock again(root);
}

TEST(RootLockTest, TheLockFileLiesOutsideTheDrivesAndARootWithOnlyItIsProvisioned) {
    TempRoot temp;
    fs::path root = temp.path() / "root";
    // The lock comes before provision(), which therefore finds a root that is no longer empty and
    // must still fill it.
    RootLock lock(root);
    FaultSwitch faults;
    Drives drives(root, faults);
    drives.provision();
    EXPECT_TRUE(fs::is_regular_file(root / ".lock"));
    EXPECT_TRUE(fs::is_regular_file(root / "A" / "PROFIL.DAT"));
    EXPECT_TRUE(fs::is_directory(root / "A" / "DATEN"));
    EXPECT_TRUE(fs::is_empty(root / "A" / "DATEN"));
    EXPECT_TRUE(fs::is_directory(root / "LPT1"));
}
