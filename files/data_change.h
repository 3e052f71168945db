#pragma once
// One change of a data directory: what a teacher sees as one step. It opens
// each file it is asked for at once, for writing and created when missing,
// so that a disk that cannot take the step says so before the step begins;
// it serves every later read from memory and keeps every write in memory
// until commit, which puts all of them on the disk through the folder's
// journal: after any interruption the folder is exactly as before the step or
// exactly as after it. The files it hands out are the only ones that write.
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "files/disk_steps.h"
#include "files/folder_lock.h"
#include "files/journal.h"
#include "files/record_file.h"
#include "files/step_history.h"
#include "text/cp437.h"

class Drives;

// The data path no longer leads to the folder this program holds: it was
// moved or replaced while the program worked in it. what() is a line to show.
struct FolderReplaced : std::runtime_error {
    explicit FolderReplaced(const Text& data_path_in);
    Text data_path;
};

class DataChange {
  public:
    // Finishes or drops what an earlier interruption left in the folder, then
    // opens the change on the folder this program holds for `data_path`.
    // Throws 76 when the folder does not exist, FolderReplaced when the path
    // leads to another folder than the held one.
    DataChange(Drives& drives, const FolderLock& folder, const Text& data_path, DataFileSet files);
    DataChange(DataChange&&) = default;
    DataChange(const DataChange&) = delete;
    DataChange& operator=(const DataChange&) = delete;

    const Text& data_path() const { return dos_folder_; }
    // What opening found of an interrupted step.
    journal::Recovery recovery() const { return recovery_; }

    // The record file `name` of the folder, opened now for writing (created
    // empty when missing): write-protection, a folder, a link or too many
    // files are reported here.
    RecordFile records(const Text& name, int record_length);
    // The whole file, opened now as records() opens it; 53 when it is missing.
    std::string whole(const Text& name);
    bool holds(const Text& name);
    void replace(const Text& name, std::string_view bytes);
    // 53 when the file is missing.
    void remove(const Text& name);

    // Writes everything changed since the last commit, and in the same
    // journal the step's entry in the folder's history. On a failure the
    // files are as before and the change keeps its writes, so it can commit
    // again.
    void commit(const history::Step& step);

  private:
    struct File {
        std::string host;  // its name in the folder
        Text dos_path;
        bool existed = false;  // as committed
        // Made empty when the change opened it, and not committed since: to
        // the history it was not there before the step.
        bool made = false;
        std::string committed;
        FileImage image;
    };
    File& file(const Text& name, bool create);
    void check_held() const;
    void write_journal(const std::string& bytes);
    // What each file changed since the last commit overwrote.
    std::vector<history::FileStep> steps_since_commit() const;
    void commit_files();

    Drives& drives_;
    Text dos_folder_;
    DataFileSet set_;
    disk::FolderId held_;
    OpenFolder folder_;
    journal::Recovery recovery_ = journal::Recovery::Nothing;
    std::map<Text, File> files_;  // by the upper-case DOS name
};

// Opening a data directory this program holds: finishes or drops the journal
// an interruption left there. Throws 76 when the folder does not exist.
journal::Recovery recover_data_directory(Drives& drives, const FolderLock& folder, const Text& data_path,
                                         DataFileSet files);
