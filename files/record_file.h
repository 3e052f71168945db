#pragma once
// A DOS random-access file: fixed-length records counted from 1. Reading past
// the end yields NUL bytes. A file that can be written exists only as one of
// the files a change of its data directory hands out (data_change.h), so
// nothing reaches a data file but a commit; every other reader gets a view
// that reads the disk as it stands.
#include <string>
#include <string_view>

#include "files/dos_error.h"
#include "text/cp437.h"

// A file as a change holds it in memory.
struct FileImage {
    bool exists = false;
    std::string bytes;
    std::size_t record_length = 512;  // the step in which a commit compares it
};

// Records read, from the disk or from the change that holds the file.
class RecordView {
  public:
    // A view of no file: reading it fails with 52.
    RecordView() = default;
    RecordView(RecordView&& other) noexcept;
    RecordView& operator=(RecordView&& other) noexcept;
    RecordView(const RecordView&) = delete;
    RecordView& operator=(const RecordView&) = delete;
    ~RecordView();

    bool is_open() const { return open_; }
    int record_length() const { return length_; }
    const Text& dos_path() const { return dos_path_; }

    std::string read(long record) const;
    void close();

  protected:
    friend class Drives;
    // The file open as `fd` on the disk; the view closes it.
    RecordView(int fd, Text dos_path, int record_length, FaultSwitch* faults);
    // A file a change holds.
    RecordView(FileImage& image, Text dos_path, int record_length, FaultSwitch* faults);
    void check_record(long record) const;
    std::size_t offset_of(long record) const;

    bool open_ = false;
    int fd_ = -1;
    FileImage* image_ = nullptr;
    int length_ = 0;
    Text dos_path_;
    FaultSwitch* faults_ = nullptr;
};

// A record file of a change: read from it and written into it.
class RecordFile : public RecordView {
  public:
    RecordFile() = default;
    // The bytes are padded with blanks or cut to the record length.
    void write(long record, std::string_view bytes);

  private:
    friend class DataChange;
    using RecordView::RecordView;
};
