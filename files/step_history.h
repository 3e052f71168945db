#pragma once
// The history of a data directory's steps: for each step what it overwrote,
// so that it can be taken back later. Two files of the directory hold it, and
// they are written in the step's own journal, so a step and its entry reach
// the disk together or not at all: VERLAUF.IDX names the steps (number,
// time, program, name, where its entry lies) and VERLAUF.DAT holds the
// entries one after the other. It keeps the last 200 steps or 20 MB of
// entries, whichever is less, dropping the oldest.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/clock.h"
#include "files/journal.h"
#include "text/cp437.h"

namespace history {

inline constexpr std::string_view kIndexName = "VERLAUF.IDX";
inline constexpr std::string_view kEntriesName = "VERLAUF.DAT";
inline constexpr std::size_t kMostSteps = 200;
inline constexpr std::uint64_t kMostBytes = 20ull << 20;
inline constexpr std::size_t kLongestName = 255;
// The most bytes of the index, for the set of a data directory's files: a
// line per step, with the one added before the oldest is dropped.
inline constexpr std::uint64_t kMostIndexBytes = (kMostSteps + 1) * (128 + kLongestName);

// A step as a teacher reads it, by which program and when.
struct Step {
    Text name;  // "Neue Zuteilung", "Schüler umgesetzt: Krause, Noah (5a)"
    std::string program;
    DateTime at;
};

// One file as a step found and left it: the change that puts back what it
// found, and what it left, to tell whether the file is still so.
struct FileStep {
    journal::FileChange back;
    bool exists_after = false;
    std::uint64_t size_after = 0;
    std::uint64_t checksum_after = 0;
};

struct Entry {
    std::uint64_t number = 0;
    Step step;
    std::uint64_t offset = 0, length = 0;  // in VERLAUF.DAT
};

// The steps, oldest first; an index that does not read back whole reads as none.
std::vector<Entry> read_index(std::string_view bytes);

// The files of an entry, or nothing when they do not read back whole.
std::optional<std::vector<FileStep>> read_entry(std::string_view entries, const Entry& entry, DataFileSet files);

// The history's two files with the step added, the oldest dropped beyond
// the bounds, and VERLAUF.DAT written anew without them once they fill most
// of it.
void add_step(std::string& index, std::string& entries, const Step& step, const std::vector<FileStep>& files);

// What the file's bytes tell of it for a FileStep.
FileStep file_step(journal::FileChange back, bool exists, std::string_view bytes);
// Whether the file is as the step left it.
bool as_left(const FileStep& file, bool exists, std::string_view bytes);
// Puts the change into a file's image in memory, as applying it on the disk would.
void apply_to(const journal::FileChange& change, bool& exists, std::string& bytes);

}  // namespace history
