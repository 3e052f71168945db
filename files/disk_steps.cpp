#include "files/disk_steps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace disk {

Folder::Folder(const std::string& host_path, std::string_view what) {
    fd_ = ::open(host_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) throw DosError(dos::kPathNotFound, "folder missing: " + std::string(what));
}

FolderId folder_id(const std::string& host_path) {
    struct stat status {};
    if (::stat(host_path.c_str(), &status) != 0) return {};
    return {status.st_dev, status.st_ino};
}

FolderId folder_id(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) return {};
    return {status.st_dev, status.st_ino};
}

FolderId Folder::id() const {
    return folder_id(fd_);
}

Folder::~Folder() {
    if (fd_ >= 0) ::close(fd_);
}

File::~File() {
    if (fd_ >= 0) ::close(fd_);
}

bool read_file(const Folder& folder, const std::string& name, std::string& bytes, std::string_view what) {
    int fd = ::openat(folder.fd(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return false;
        throw_errno(errno, "open " + std::string(what));
    }
    File file(fd);
    bytes.clear();
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw_errno(errno, "read " + std::string(what));
        if (got == 0) return true;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

bool exists(const Folder& folder, const std::string& name) {
    struct stat status {};
    return ::fstatat(folder.fd(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

int open_for_writing(const Folder& folder, const std::string& name, bool truncate, std::string_view what) {
    int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | (truncate ? O_TRUNC : 0);
    int fd = ::openat(folder.fd(), name.c_str(), flags, 0644);
    if (fd < 0) throw_errno(errno, "open " + std::string(what));
    return fd;
}

void write_at(FaultSwitch& faults, int fd, std::string_view bytes, off_t offset, std::string_view what) {
    if (!faults.reaches_disk()) return;
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t put = ::pwrite(fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) throw_errno(errno, "write " + std::string(what));
        if (put == 0) throw DosError(dos::kDiskFull, "write " + std::string(what));
        done += static_cast<std::size_t>(put);
    }
}

void truncate_to(FaultSwitch& faults, int fd, off_t size, std::string_view what) {
    if (!faults.reaches_disk()) return;
    if (::ftruncate(fd, size) != 0) throw_errno(errno, "truncate " + std::string(what));
}

void flush(FaultSwitch& faults, int fd, std::string_view what) {
    if (!faults.reaches_disk()) return;
    if (::fsync(fd) != 0) throw_errno(errno, "flush " + std::string(what));
}

void remove(FaultSwitch& faults, const Folder& folder, const std::string& name, std::string_view what) {
    if (!faults.reaches_disk()) return;
    if (::unlinkat(folder.fd(), name.c_str(), 0) != 0 && errno != ENOENT)
        throw_errno(errno, "remove " + std::string(what));
}

}  // namespace disk
