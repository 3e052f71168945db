#pragma once
// The redo journal of a data directory: what one change writes into which
// file, followed by an end marker and a checksum. It is written and flushed
// before any file is touched, so a journal that reads back whole can always
// be applied again, and one that does not was never begun on the files.
// A journal names only files of its own folder, each within its bound: one
// that names anything else, or reaches past a bound, is no journal of ours
// and is dropped whole, before anything of it is applied.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/disk_steps.h"
#include "text/cp437.h"

// A file a data directory can hold, and the most bytes it can reach.
struct DataFileBound {
    std::string_view name;
    std::uint64_t most_bytes;
};
using DataFileSet = std::span<const DataFileBound>;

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

// FNV-1a over the bytes: enough to tell bytes cut short, half-written or changed.
std::uint64_t checksum(std::string_view bytes);

// The most bytes a journal of these files can take: every file written whole.
std::uint64_t largest_journal(DataFileSet files);

std::string encode(const std::vector<FileChange>& changes);
// The changes, or nothing when the journal is not complete, names a file
// outside the set or twice, or reaches past a file's bound.
std::optional<std::vector<FileChange>> decode(std::string_view bytes, DataFileSet files);

// A failure that could not be undone: the files are part-way, and only the
// journal, which then stays, can finish them.
struct PartWay : DosError {
    using DosError::DosError;
};

// Writes every change into its file, flushes the files and the folder. The
// same changes applied twice give the same files. On a failure the files are
// put back as they were before and the failure rethrown; PartWay when even
// that fails.
void apply(FaultSwitch& faults, const OpenFolder& folder, const Text& dos_folder,
           const std::vector<FileChange>& changes);

// What opening a data directory found of an interrupted step.
enum class Recovery {
    Nothing,
    Finished,  // a complete journal, applied
    Dropped,   // a journal cut short, damaged or foreign, removed unapplied
};

// Opening a data directory: a complete journal is applied and removed, any
// other removed without a byte of it applied, and so are the temporary files
// of whole-file writes that an interruption left behind. A journal that is a
// link or no regular file is removed as it stands, never followed or read.
Recovery recover(FaultSwitch& faults, const OpenFolder& folder, const Text& dos_folder, DataFileSet files);

// The line that says a journal was dropped, naming it.
std::string dropped_line(const Text& dos_folder);

}  // namespace journal
