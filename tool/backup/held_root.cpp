/*
 * Holds a drive root by taking its own lock first and then one for each drive folder found in it,
 * and runs the recovery of interrupted steps over the folders of the drives.
 */
#include "tool/backup/held_root.h"

#include "data/data_files.h"
#include "files/journal.h"
#include "tool/backup/root_contents.h"

HeldRoot::HeldRoot(const std::filesystem::path& root, RoundFolders round_folders) : root_(root), root_lock_(root) {
    for (const RootEntry& folder : drive_folders(root_))
        held_.push_back(locks_.lock(folder.host, cp437::to_utf8(*folder.dos_path)));
    // The drive folders are locked by now; Read leaves out just the folders beside them.
    if (round_folders == RoundFolders::Read) return;
    for (const RootEntry& folder : other_folders(root_)) {
        try {
            held_.push_back(locks_.lock(folder.host, folder.name));
        } catch (const FolderBusy& busy) {
            throw FolderBusy("Im Ordner " + folder.name + " läuft eine Wunschrunde; bitte erst selvatrix-web beenden.",
                             busy.holder);
        }
    }
}

void HeldRoot::finish_interrupted_steps(FaultSwitch& faults) const {
    for (const RootEntry& folder : drive_folders(root_)) {
        OpenFolder open(folder.host);
        // drive_folders returns only entries with a DOS path, so the dereference holds.
        journal::recover(faults, open, *folder.dos_path, kDataDirectoryFiles);
    }
}
