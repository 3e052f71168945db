#pragma once
// What a restore takes from an archive: plain files and folders under safe
// relative names, each file within what it can hold, the whole within 1 GB.
// A backup keeps to the same rules, so every backup restores.
#include <cstdint>
#include <string>
#include <string_view>

// The unpacked archive, headers included.
inline constexpr std::uint64_t kLargestArchive = 1ull << 30;
inline constexpr std::uint64_t kLargestOtherFile = 64ull << 20;

// Why a member's name is refused ("ein absoluter Pfad"), or empty for a
// relative name of ordinary components.
std::string unsafe_name_reason(std::string_view name);

// The most bytes the member may hold: a file of a data directory what its
// most records fill, any other file 64 MB.
std::uint64_t largest_member(std::string_view name);

// A file of a data directory below a drive folder, by its name in the archive.
bool is_data_file(std::string_view name);
// Its counter file, which tells how many students it holds.
bool is_counter_file(std::string_view name);

// What a member takes in the unpacked archive: its header and its blocks.
std::uint64_t archived_size(std::uint64_t size);
