#include "files/record_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "files/data_change.h"

RecordFile::RecordFile(const std::filesystem::path& host, Text dos_path, int record_length, FaultSwitch* faults,
                       ChangeSlot* changes)
    : open_(true),
      length_(record_length),
      host_(host),
      name_(host.filename().string()),
      folder_(disk::folder_id(host.parent_path().string())),
      dos_path_(std::move(dos_path)),
      faults_(faults),
      changes_(changes) {
    if (faults_) faults_->check(FileOp::Open, dos_path_);
    if (DataChange* open = change())
        open->create(name_, dos_path_);
    else
        open_on_disk();
}

RecordFile::RecordFile(RecordFile&& other) noexcept {
    *this = std::move(other);
}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
    if (this != &other) {
        close();
        open_ = other.open_;
        fd_ = other.fd_;
        length_ = other.length_;
        host_ = std::move(other.host_);
        name_ = std::move(other.name_);
        folder_ = other.folder_;
        dos_path_ = std::move(other.dos_path_);
        faults_ = other.faults_;
        changes_ = other.changes_;
        other.open_ = false;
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
    open_ = false;
}

DataChange* RecordFile::change() const {
    if (!changes_ || !changes_->open || !changes_->open->covers(folder_)) return nullptr;
    return changes_->open;
}

void RecordFile::open_on_disk() const {
    if (fd_ >= 0) return;
    fd_ = ::open(host_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd_ < 0) throw_errno(errno, "open " + dos_path_.bytes());
}

void RecordFile::check_record(long record) const {
    if (!open_) throw DosError(dos::kBadFileNumber, "file not open: " + dos_path_.bytes());
    if (record < 1)
        throw DosError(dos::kBadRecordNumber, "record " + std::to_string(record) + " of " + dos_path_.bytes());
}

std::string RecordFile::read(long record) const {
    check_record(record);
    if (faults_) faults_->check(FileOp::Read, dos_path_);
    std::size_t offset = static_cast<std::size_t>(record - 1) * static_cast<std::size_t>(length_);
    if (DataChange* open = change()) return open->read(name_, dos_path_, offset, static_cast<std::size_t>(length_));
    open_on_disk();
    std::string bytes(static_cast<std::size_t>(length_), '\0');
    std::size_t done = 0;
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
    DataChange* open = change();
    if (!open) throw std::logic_error("a record written outside a change: " + dos_path_.bytes());
    std::string data(bytes.substr(0, std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(length_))));
    data.resize(static_cast<std::size_t>(length_), ' ');
    std::size_t offset = static_cast<std::size_t>(record - 1) * static_cast<std::size_t>(length_);
    open->write(name_, dos_path_, offset, data, static_cast<std::size_t>(length_));
}
