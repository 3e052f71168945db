/*
 * Reads and writes fixed-length records, each found by its number times the record length. A view
 * draws on one of two sources, a descriptor on the disk or an image in memory, and read picks the
 * image when there is one. Writing changes the image alone. Both directions pass check_record
 * before computing an offset, and moving a view hands its source over and leaves the other closed.
 */
#include "files/record_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

RecordView::RecordView(int fd, Text dos_path, int record_length, FaultSwitch* faults)
    : open_(true), fd_(fd), length_(record_length), dos_path_(std::move(dos_path)), faults_(faults) {}

RecordView::RecordView(FileImage& image, Text dos_path, int record_length, FaultSwitch* faults)
    : open_(true), image_(&image), length_(record_length), dos_path_(std::move(dos_path)), faults_(faults) {}

// The members start from their defaults, so the close() inside the assignment finds no descriptor
// to close.
RecordView::RecordView(RecordView&& other) noexcept {
    *this = std::move(other);
}

RecordView& RecordView::operator=(RecordView&& other) noexcept {
    if (this != &other) {
        close();
        open_ = std::exchange(other.open_, false);
        fd_ = std::exchange(other.fd_, -1);
        image_ = std::exchange(other.image_, nullptr);
        length_ = other.length_;
        dos_path_ = std::move(other.dos_path_);
        faults_ = other.faults_;
    }
    return *this;
}

RecordView::~RecordView() {
    close();
}

void RecordView::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    image_ = nullptr;
    open_ = false;
}

void RecordView::check_record(long record) const {
    if (!open_) throw DosError(dos::kBadFileNumber, "file not open: " + dos_path_.bytes());
    if (record < 1)
        throw DosError(dos::kBadRecordNumber, "record " + std::to_string(record) + " of " + dos_path_.bytes());
}

// With 128-byte records, record 3 starts at byte 256. The record must have passed check_record,
// since 0 would wrap around to a huge offset.
std::size_t RecordView::offset_of(long record) const {
    return static_cast<std::size_t>(record - 1) * static_cast<std::size_t>(length_);
}

std::string RecordView::read(long record) const {
    check_record(record);
    if (faults_) faults_->check(FileOp::Read, dos_path_);
    std::size_t offset = offset_of(record);
    // Filled with NUL beforehand, so what the source does not cover stays NUL: record 2 of 128
    // bytes in a 200-byte file gets 72 bytes and 56 NULs.
    std::string bytes(static_cast<std::size_t>(length_), '\0');
    if (image_) {
        if (offset < image_->bytes.size())
            image_->bytes.copy(bytes.data(), std::min(bytes.size(), image_->bytes.size() - offset), offset);
        return bytes;
    }
    std::size_t done = 0;
    // pread may deliver fewer bytes than asked, so the loop goes on from done until the record is
    // full or the file ends.
    while (done < bytes.size()) {
        ssize_t got = ::pread(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw_errno(errno, "read " + dos_path_.bytes());
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return bytes;
}

void RecordFile::write(long record, std::string_view bytes) {
    check_record(record);
    std::string data(bytes.substr(0, std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(length_))));
    data.resize(static_cast<std::size_t>(length_), ' ');
    std::size_t offset = offset_of(record);
    image_->exists = true;
    image_->record_length = static_cast<std::size_t>(length_);
    // Writing past the end fills the gap with NUL: record 3 of 128 bytes in an empty image makes
    // it 384 bytes, the first 256 of them NUL.
    if (image_->bytes.size() < offset + data.size()) image_->bytes.resize(offset + data.size(), '\0');
    image_->bytes.replace(offset, data.size(), data);
}
