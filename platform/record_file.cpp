/*
 * Reads and writes fixed-length records of a file by number, counted from 1. The object owns its
 * descriptor: moving hands it over, and a negative fd_ marks a closed file, which read and write
 * refuse. Both turn the record number into a byte offset and loop until the record is done.
 */
#include "platform/record_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

RecordFile::RecordFile(const std::filesystem::path& host, Text dos_path, int record_length, FaultSwitch* faults)
    : length_(record_length), dos_path_(std::move(dos_path)), faults_(faults) {
    if (faults_) faults_->check(FileOp::Open, dos_path_);
    // A missing file is created empty, and a link as the last part of the path is refused.
    fd_ = ::open(host.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd_ < 0) throw_errno(errno, "open " + dos_path_.bytes());
}

// The assignment closes this object's own file first, so fd_ has to be negative from the start.
RecordFile::RecordFile(RecordFile&& other) noexcept {
    *this = std::move(other);
}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = other.fd_;
        length_ = other.length_;
        dos_path_ = std::move(other.dos_path_);
        faults_ = other.faults_;
        // Leaves the source closed; otherwise both destructors would close the same descriptor.
        other.fd_ = -1;
    }
    return *this;
}

RecordFile::~RecordFile() {
    close();
}

void RecordFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

std::string RecordFile::read(long record) const {
    if (fd_ < 0) throw DosError(dos::kBadFileNumber, "file not open: " + dos_path_.bytes());
    if (record < 1)
        throw DosError(dos::kBadRecordNumber, "record " + std::to_string(record) + " of " + dos_path_.bytes());
    if (faults_) faults_->check(FileOp::Read, dos_path_);
    // Bytes past the end of the file stay zero, so a record not yet written reads as zeros and not
    // as an error.
    std::string bytes(static_cast<std::size_t>(length_), '\0');
    // Record 3 of length 128 starts at byte 256. The cast comes before the product, so that it is
    // computed in off_t.
    off_t offset = static_cast<off_t>(record - 1) * length_;
    std::size_t done = 0;
    while (done < bytes.size()) {
        // One call may return only part of the record, so each turn asks for the rest.
        ssize_t got = ::pread(fd_, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw_errno(errno, "read " + dos_path_.bytes());
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return bytes;
}

void RecordFile::write(long record, std::string_view bytes) {
    if (fd_ < 0) throw DosError(dos::kBadFileNumber, "file not open: " + dos_path_.bytes());
    if (record < 1)
        throw DosError(dos::kBadRecordNumber, "record " + std::to_string(record) + " of " + dos_path_.bytes());
    if (faults_) faults_->check(FileOp::Write, dos_path_);
    std::string data(bytes.substr(0, std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(length_))));
    // Longer data is cut and shorter data filled with blanks, so a write covers exactly one record
    // and leaves its neighbours alone.
    data.resize(static_cast<std::size_t>(length_), ' ');
    off_t offset = static_cast<off_t>(record - 1) * length_;
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t put = ::pwrite(fd_, data.data() + done, data.size() - done, offset + static_cast<off_t>(done));
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) throw_errno(errno, "write " + dos_path_.bytes());
        // Without this, a write that makes no progress would repeat forever.
        if (put == 0) throw DosError(dos::kDiskFull, "write " + dos_path_.bytes());
        done += static_cast<std::size_t>(put);
    }
}
