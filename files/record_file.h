#pragma once
// A DOS random-access file: fixed-length records counted from 1. Reading past
// the end yields NUL bytes. While a change of the file's folder is open, the
// file is read from it and written into it; a write outside a change is a
// fault of the program, since nothing may reach a data file but a commit.
#include <filesystem>
#include <string>
#include <string_view>

#include "files/disk_steps.h"
#include "files/dos_error.h"
#include "text/cp437.h"

class DataChange;

// The change open now, where the files of its folder find it.
struct ChangeSlot {
    DataChange* open = nullptr;
};

class RecordFile {
  public:
    RecordFile() = default;
    // Opening creates a missing file; inside a change that happens at commit.
    RecordFile(const std::filesystem::path& host, Text dos_path, int record_length, FaultSwitch* faults,
               ChangeSlot* changes);
    RecordFile(RecordFile&& other) noexcept;
    RecordFile& operator=(RecordFile&& other) noexcept;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    ~RecordFile();

    bool is_open() const { return open_; }
    int record_length() const { return length_; }
    const Text& dos_path() const { return dos_path_; }

    std::string read(long record) const;
    // The bytes are padded with blanks or cut to the record length.
    void write(long record, std::string_view bytes);
    void close();

  private:
    DataChange* change() const;
    void check_record(long record) const;
    void open_on_disk() const;

    bool open_ = false;
    mutable int fd_ = -1;
    int length_ = 0;
    std::filesystem::path host_;
    std::string name_;  // in its folder
    disk::FolderId folder_;
    Text dos_path_;
    FaultSwitch* faults_ = nullptr;
    ChangeSlot* changes_ = nullptr;
};
