#pragma once
// All or nothing for the data files: their bytes are kept before the first
// write, and a write that fails part-way puts every file back as it was.
#include <optional>
#include <string>
#include <vector>

#include "exchange/refusal.h"
#include "platform/drives.h"

class FileSnapshot {
  public:
    FileSnapshot(Drives& drives, std::vector<Text> dos_paths);
    // Best effort: a file that cannot be put back is named in the result.
    std::vector<Text> restore();

  private:
    struct Kept {
        Text dos_path;
        std::optional<std::string> bytes;  // none: the file did not exist
    };
    Drives& drives_;
    std::vector<Kept> kept_;
};

// The failure of a write, and whether the files could be put back.
std::string failed_write_text(const DosError& error, const std::vector<Text>& not_restored);

// Runs the writes; when they fail, restores the files and refuses the run.
template <class Writes>
void write_all_or_nothing(Drives& drives, std::vector<Text> dos_paths, Writes&& writes) {
    FileSnapshot snapshot(drives, std::move(dos_paths));
    try {
        writes();
    } catch (const DosError& error) {
        throw Refusal(failed_write_text(error, snapshot.restore()));
    } catch (...) {
        snapshot.restore();
        throw;
    }
}
