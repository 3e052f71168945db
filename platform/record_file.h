#pragma once
// A DOS random-access file: fixed-length records counted from 1. Reading past
// the end yields NUL bytes; writing a record writes all its bytes or throws.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "platform/dos_error.h"

class RecordFile {
  public:
    RecordFile() = default;
    RecordFile(const std::filesystem::path& host, Text dos_path, int record_length, FaultSwitch* faults);
    RecordFile(RecordFile&& other) noexcept;
    RecordFile& operator=(RecordFile&& other) noexcept;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    ~RecordFile();

    bool is_open() const { return fd_ >= 0; }
    int record_length() const { return length_; }
    const Text& dos_path() const { return dos_path_; }

    std::string read(long record) const;
    // The bytes are padded with blanks or cut to the record length.
    void write(long record, std::string_view bytes);
    void close();

  private:
    int fd_ = -1;
    int length_ = 0;
    Text dos_path_;
    FaultSwitch* faults_ = nullptr;
};
