#pragma once
// A drive root held whole: its own lock and that of every folder below its
// drive folders, so no program changes a file while a backup reads it or a
// restore replaces it. A backup leaves the round folder's lock to the web
// server, which only appends to its log, and reads the folder as the server
// leaves it; a restore, which would put the folder away under the running
// server, takes that lock too.
#include <filesystem>
#include <vector>

#include "files/dos_error.h"
#include "files/folder_lock.h"
#include "files/root_lock.h"

class HeldRoot {
  public:
    enum class RoundFolders { Read, Replaced };
    // Creates a missing root. RootBusy or FolderBusy, naming the program,
    // when another holds the root or one of its folders.
    HeldRoot(const std::filesystem::path& root, RoundFolders round_folders);

    // Finishes or drops what interrupted steps left in every folder of the
    // drives, as opening a data directory does.
    void finish_interrupted_steps(FaultSwitch& faults) const;

  private:
    std::filesystem::path root_;
    RootLock root_lock_;
    FolderLocks locks_;
    std::vector<FolderLock> held_;
};
