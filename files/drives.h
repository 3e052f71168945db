#pragma once
// DOS drives A: to F: as folders of one drive root on the host. DOS paths are
// resolved below their drive folder: case-insensitive, new names in upper
// case, ".." never above the drive root, no link followed out of the drive.
#include <filesystem>
#include <string>
#include <string_view>

#include "files/dos_error.h"
#include "files/folder_lock.h"
#include "files/record_file.h"
#include "files/text_file.h"
#include "text/cp437.h"

// The default list header line of a new profile; also the text a missing
// header line reads as.
inline const Text kDefaultHeaderLine = "SELVA-TRIX - Kursplaner für die Projektwoche"_cp;

class Drives {
  public:
    Drives(std::filesystem::path root, FaultSwitch& faults);

    // $SELVATRIX_ROOT, or the user's data folder.
    static std::filesystem::path default_root();

    // A missing or empty root is created as installed: drive A with a
    // default profile and an empty DATEN folder, drive C, the printer folder.
    // Throws RootUnusable when that fails.
    void provision();
    // False for a root that is missing or empty: provision() would make it.
    static bool is_set_up(const std::filesystem::path& root);

    const std::filesystem::path& root() const { return root_; }
    FaultSwitch& faults() { return faults_; }

    struct Resolved {
        std::filesystem::path host;
        bool exists = false;
        bool is_directory = false;
        bool through_link = false;  // a link inside the drive was followed on the way
    };
    // Throws 71 for a missing floppy drive, 76 for a missing folder on the way.
    Resolved resolve(const Text& dos_path) const;

    // The records of a file as the disk holds them, for reading only; opening
    // creates a missing file, as the original's every opening did.
    RecordView view_records(const Text& dos_path, int record_length);
    // Creates an empty file only where no entry of that name exists; false when one does.
    bool create_new_file(const Text& dos_path);
    TextInput open_input(const Text& dos_path);
    // The whole file's bytes; 53 when it does not exist.
    std::string read_whole_file(const Text& dos_path);
    // Replaces the file through a temporary file and a rename.
    void write_whole_file(const Text& dos_path, std::string_view bytes);
    // Deletes one file, or for the name "*.*" every regular file directly in
    // the folder: links and subfolders stay, and a folder reached through a
    // link is refused (75), so nothing outside the named folder is touched.
    void delete_files(const Text& dos_path);
    // Fails with 58 when the new name exists.
    void rename(const Text& from, const Text& to);
    // The folder locked for this program while the handle lives: 76 when it
    // is no folder, FolderBusy when another program holds it.
    FolderLock lock_folder(const Text& dos_path);
    void make_dir(const Text& dos_path);
    // Refuses a drive root and a folder reached through a link (75).
    void remove_dir(const Text& dos_path);

  private:
    std::filesystem::path drive_folder(char drive) const;
    std::filesystem::path root_;
    FaultSwitch& faults_;
    FolderLocks folder_locks_;
};
