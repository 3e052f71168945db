#pragma once
// selvatrix-tool backup: the whole drive root in one .tar.gz, read while the
// root and every folder of its drives are held, after what interrupted steps
// left is finished or dropped.
#include <filesystem>
#include <optional>
#include <ostream>

#include "files/clock.h"
#include "files/dos_error.h"

struct BackupOptions {
    // Without it, selvatrix-sicherung-JJJJ-MM-TT.tar.gz in the current folder.
    std::optional<std::filesystem::path> file;
    bool with_lists = false;  // the printed lists of LPT1 too
};

// Ends with the line of what it saved; Refusal when it cannot, and then no
// archive is left (an older one of the same name stays as it was).
void back_up(const std::filesystem::path& root, const BackupOptions& options, Clock& clock, FaultSwitch& faults,
             std::ostream& out, std::ostream& err);
