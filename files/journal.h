#pragma once
// The redo journal of a data directory: what one change writes into which
// file, followed by an end marker and a checksum. It is written and flushed
// before any file is touched, so a journal that reads back whole can always
// be applied again, and one that does not was never begun on the files.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/disk_steps.h"
#include "text/cp437.h"

namespace journal {

// No file of a data directory has this name.
inline constexpr std::string_view kFileName = "CHANGE.JNL";

struct Range {
    std::uint64_t offset = 0;
    std::string bytes;
};

// A file's new state: bytes put at offsets and its new length, or gone.
struct FileChange {
    std::string name;
    bool removed = false;
    std::uint64_t size = 0;
    std::vector<Range> ranges;
};

std::string encode(const std::vector<FileChange>& changes);
// The changes, or nothing when the journal is not complete.
std::optional<std::vector<FileChange>> decode(std::string_view bytes);

// Writes every change into its file, flushes the files and the folder. The
// same changes applied twice give the same files.
void apply(FaultSwitch& faults, const disk::Folder& folder, const Text& dos_folder,
           const std::vector<FileChange>& changes);

// Opening a data directory: a complete journal is applied and removed, an
// incomplete one removed, and so are the temporary files of whole-file
// writes that an interruption left behind.
void recover(FaultSwitch& faults, const disk::Folder& folder, const Text& dos_folder);

}  // namespace journal
