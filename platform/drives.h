#pragma once
// DOS drives A: to F: as folders of one drive root on the host. DOS paths are
// resolved below their drive folder: case-insensitive, new names in upper
// case, ".." never above the drive root, no link followed out of the drive.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/dos_error.h"
#include "platform/record_file.h"
#include "platform/text_file.h"

// The default list header line of a new profile; also the text a missing
// header line reads as.
inline constexpr std::string_view kDefaultHeaderLine = "SELVA-TRIX - Kursplaner f\x81r die Projektwoche";

class Drives {
  public:
    Drives(std::filesystem::path root, FaultSwitch& faults);

    // $SELVATRIX_ROOT, or the user's data folder.
    static std::filesystem::path default_root();

    // A missing or empty root is created as installed: drive A with a
    // default profile and an empty DATEN folder, drive C, the printer folder.
    void provision();

    const std::filesystem::path& root() const { return root_; }
    FaultSwitch& faults() { return faults_; }

    struct Resolved {
        std::filesystem::path host;
        bool exists = false;
        bool is_directory = false;
    };
    // Throws 71 for a missing floppy drive, 76 for a missing folder on the way.
    Resolved resolve(std::string_view dos_path) const;

    RecordFile open_record(std::string_view dos_path, int record_length);
    TextInput open_input(std::string_view dos_path);
    // The whole file's bytes; 53 when it does not exist.
    std::string read_whole_file(std::string_view dos_path);
    // Replaces the file through a temporary file and a rename.
    void write_whole_file(std::string_view dos_path, std::string_view bytes);
    // Deletes one file, or every file of the folder for the name "*.*".
    void delete_files(std::string_view dos_path);
    // Fails with 58 when the new name exists.
    void rename(std::string_view from, std::string_view to);
    void make_dir(std::string_view dos_path);
    void remove_dir(std::string_view dos_path);

  private:
    std::filesystem::path drive_folder(char drive) const;
    std::filesystem::path root_;
    FaultSwitch& faults_;
};
