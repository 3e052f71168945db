#pragma once
// selvatrix-tool restore: a backup back as a drive root. The archive is
// checked whole before anything is written, unpacked beside the root and
// swapped in, so a failure leaves the old root as it was; an old root with
// anything in it stays beside the new one under a dated name.
#include <filesystem>
#include <ostream>

#include "files/clock.h"

struct RestoreOptions {
    std::filesystem::path file;
    std::filesystem::path root;  // made when missing
    bool dry_run = false;        // check only, write nothing
};

// Ends with the line of what it restored; Refusal, with the target as it
// was, when the archive is not a sound backup or another program holds the
// target.
void restore(const RestoreOptions& options, Clock& clock, std::ostream& out);
