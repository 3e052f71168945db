#pragma once
// One change of a data directory: what a teacher sees as one step. It reads
// each file of the folder once, serves every later read from memory and keeps
// every write in memory until commit, which puts all of them on the disk
// through the folder's journal: after any interruption the folder is exactly
// as before the step or exactly as after it.
#include <map>
#include <string>
#include <string_view>

#include "files/disk_steps.h"
#include "text/cp437.h"

class Drives;

// Opening a data directory: finishes or discards the journal an interruption
// left there. Throws 76 when the folder does not exist.
void recover_data_directory(Drives& drives, const Text& data_path);

class DataChange {
  public:
    // Finishes or discards what an earlier interruption left in the folder,
    // then opens the change; its files are served by it until it closes.
    // Throws 76 when the folder does not exist.
    DataChange(Drives& drives, const Text& data_path);
    // What was not committed is dropped.
    ~DataChange();
    DataChange(const DataChange&) = delete;
    DataChange& operator=(const DataChange&) = delete;

    const Text& data_path() const { return dos_folder_; }
    // Writes everything changed since the last commit. On a failure the files
    // are as before and the change keeps its writes, so it can commit again.
    void commit();

    // The files of the folder, by their host names, for the file layer.
    bool covers(const disk::FolderId& folder) const { return folder == id_; }
    // The file is there from now on, empty when it was not.
    void create(const std::string& name, const Text& dos_path);
    // NUL bytes past the end.
    std::string read(const std::string& name, const Text& dos_path, std::size_t offset, std::size_t length);
    void write(const std::string& name, const Text& dos_path, std::size_t offset, std::string_view bytes,
               std::size_t record_length);
    // 53 when the file does not exist.
    std::string whole(const std::string& name, const Text& dos_path);
    void replace(const std::string& name, const Text& dos_path, std::string_view bytes);
    void remove(const std::string& name, const Text& dos_path);

  private:
    struct File {
        Text dos_path;
        bool existed = false;  // as committed
        std::string committed;
        bool exists = false;
        std::string image;
        std::size_t record_length = 512;
    };
    File& file(const std::string& name, const Text& dos_path);
    void write_journal(const std::string& bytes);

    Drives& drives_;
    Text dos_folder_;
    disk::Folder folder_;
    disk::FolderId id_;
    std::map<std::string, File> files_;
};
