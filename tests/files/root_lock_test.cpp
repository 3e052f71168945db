/*
 * Checks that a root folder admits one program at a time. The tests take a RootLock and then call
 * refusal(), which tries a second one on the same or a linked path and returns the message, or a
 * fixed text if it got the lock.
 */
#include "files/root_lock.h"

#include <gtest/gtest.h>

#include "support/harness.h"

namespace fs = std::filesystem;

namespace {

std::string refusal(const fs::path& root) {
    try {
        RootLock second(root);
    } catch (const RootBusy& busy) {
        return busy.what();
    }
    return "no refusal";
}

}  // namespace

TEST(RootLockTest, ASecondProgramOnTheSameRootIsRefusedUntilTheFirstEnds) {
    TempRoot temp;
    fs::path root = temp.path() / "root";
    {
        RootLock first(root);
        EXPECT_EQ(refusal(root), "Auf " + root.string() +
                                     " läuft schon SELVA-TRIX, MONDO-KLAR oder selvatrix-tool; bitte erst dieses "
                                     "Programm beenden.");
        // A different root under the same parent is free while first still holds its own.
        RootLock elsewhere(temp.path() / "other");
    }
    RootLock again(root);
}

TEST(RootLockTest, TheLockIsOnTheRootFolderItselfSoNoFileStandsForItAndEveryLinkMeetsIt) {
    TempRoot temp;
    fs::path root = temp.path() / "root";
    RootLock lock(root);
    // is_empty throws for a missing path, so this also shows that the folder is there, although
    // the test does not create it itself.
    EXPECT_TRUE(fs::is_empty(root));
    FaultSwitch faults;
    Drives drives(root, faults);
    drives.provision();
    EXPECT_TRUE(fs::is_regular_file(root / "A" / "PROFIL.DAT"));
    EXPECT_TRUE(fs::is_directory(root / "A" / "DATEN"));
    EXPECT_TRUE(fs::is_empty(root / "A" / "DATEN"));
    EXPECT_TRUE(fs::is_directory(root / "LPT1"));

    // A cleanup that removes every file at the root frees nothing.
    for (const fs::directory_entry& entry : fs::directory_iterator(root))
        if (entry.is_regular_file()) fs::remove(entry.path());
    EXPECT_NE(refusal(root), "no refusal");
    fs::create_directory_symlink(root, temp.path() / "link");
    EXPECT_NE(refusal(temp.path() / "link"), "no refusal");
}
