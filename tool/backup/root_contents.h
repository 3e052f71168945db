#pragma once
// What a backup of a drive root holds: the configuration files, every folder
// and file below the drive folders (a drive folder that is a link stands for
// the folder it points to), any other folder beside them (the round folder),
// printer.conf, and the printer folder, with its lists only when asked.
// Links below that and anything that is neither file nor folder are passed
// over, since a restore takes neither.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/cp437.h"

struct RootEntry {
    std::string name;  // relative to the root, '/' between the folders: "A/DATEN/SCHUELER.DAT"
    std::filesystem::path host;
    bool folder = false;
    // For a folder below a drive folder, its DOS path ("C:\\KURS90\\").
    std::optional<Text> dos_path;
};

struct RootListing {
    std::vector<RootEntry> entries;  // each folder before what it holds
    std::vector<std::string> passed_over;
};

// Whether the root is a folder with anything in it.
bool root_has_contents(const std::filesystem::path& root);

RootListing list_root(const std::filesystem::path& root, bool with_lists);

// The folders of the drives alone: what the data directories are in.
std::vector<RootEntry> drive_folders(const std::filesystem::path& root);
// The folders beside the drives and the printer: a wish round's.
std::vector<RootEntry> other_folders(const std::filesystem::path& root);

// What a backup holds, as its last line tells it.
class ContentsCount {
  public:
    // A file by its name in the archive; the counter file's bytes give the students.
    void add_file(std::string_view name, std::uint64_t size, std::string_view counter_bytes = {});
    std::string text() const;

  private:
    std::vector<std::string> directories_;
    long students_ = 0;
    long files_ = 0;
    std::uint64_t bytes_ = 0;
};

// "1,2 MB", "35 KB", "512 Bytes".
std::string size_text(std::uint64_t bytes);
