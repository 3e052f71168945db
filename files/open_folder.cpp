/*
 * Holds one descriptor on a folder and does the file work with openat, unlinkat and renameat
 * relative to it, so a later rename of the path does not lead the work into another folder.
 * Reading and appending open an entry without following a link and then check the open descriptor,
 * so what was checked is what gets used. A whole write runs through remove, create_new, the
 * caller's callback and a rename, in that order. Most failed system calls become a DosError;
 * create_new, holds and folder_id report theirs in the return value.
 */
#include "files/open_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace {

DosError failure(const std::filesystem::path& path, const std::string& what, int error) {
    return DosError(dos_error_from_errno(error), path.string() + ": " + what + " (" + std::strerror(error) + ")");
}

DosError refusal(const std::filesystem::path& path, const std::string& what) {
    return DosError(dos::kAccessError, path.string() + what);
}

}  // namespace

namespace disk {

// stat follows links, so two paths that lead to the same folder give equal ids.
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

File::~File() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace disk

OpenFolder::OpenFolder(const std::filesystem::path& path)
    : path_(path), fd_(open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ < 0) throw DosError(dos::kPathNotFound, path.string() + ": Der Ordner lässt sich nicht öffnen");
}

OpenFolder OpenFolder::same_as(int fd, const std::filesystem::path& path) {
    OpenFolder folder;
    folder.path_ = path;
    // The duplicate has its own number and is closed by this object, so the caller keeps and
    // closes its own fd.
    folder.fd_ = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (folder.fd_ < 0) throw failure(path, "Der Ordner lässt sich nicht öffnen", errno);
    return folder;
}

OpenFolder::~OpenFolder() {
    if (fd_ >= 0) close(fd_);
}

disk::FolderId OpenFolder::id() const {
    return disk::folder_id(fd_);
}

std::string OpenFolder::read(const std::string& name) const {
    // O_NOFOLLOW makes a link as the last part fail with ELOOP. O_NONBLOCK keeps the open from
    // waiting when the name is a pipe without a writer; the fstat below then refuses it.
    disk::File file{openat(fd_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd() < 0 && errno == ELOOP)
        throw refusal(path_ / name, " ist ein Verweis (Link); gelesen wird nur eine Datei im Ordner selbst");
    if (file.fd() < 0) throw failure(path_ / name, "Die Datei lässt sich nicht lesen", errno);
    struct stat status {};
    if (fstat(file.fd(), &status) != 0 || !S_ISREG(status.st_mode)) throw refusal(path_ / name, " ist keine Datei");
    std::string bytes;
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(file.fd(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw failure(path_ / name, "Die Datei lässt sich nicht lesen", errno);
        if (got == 0) return bytes;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

bool OpenFolder::holds(const std::string& name) const {
    struct stat status {};
    // A link is looked at itself, so one whose target is gone still counts as held.
    return fstatat(fd_, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

int OpenFolder::create_new(const std::string& name, mode_t mode) const {
    return openat(fd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
}

int OpenFolder::open_to_append(const std::string& name, mode_t mode) const {
    int fd = openat(fd_, name.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, mode);
    if (fd < 0) throw failure(path_ / name, "Die Datei lässt sich nicht schreiben", errno);
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        throw refusal(path_ / name, " ist keine Datei");
    }
    // F_SETFL replaces the status flags as a whole, so O_APPEND is named again; passing 0 would
    // end appending as well.
    fcntl(fd, F_SETFL, O_APPEND);  // blocking again
    return fd;
}

void OpenFolder::remove(const std::string& name) const {
    // A name that is already gone counts as removed, which lets write_whole call this without
    // looking first.
    if (unlinkat(fd_, name.c_str(), 0) != 0 && errno != ENOENT)
        throw failure(path_ / name, "Die Datei lässt sich nicht löschen", errno);
}

void OpenFolder::write_whole(const std::string& name, const std::function<void(int fd)>& write, mode_t mode) const {
    const std::string partial = name + ".part";
    // create_new opens with O_EXCL and would fail with EEXIST on a leftover partial file.
    remove(partial);
    disk::File file{create_new(partial, mode)};
    if (file.fd() < 0) throw failure(path_ / partial, "Die Datei lässt sich nicht schreiben", errno);
    try {
        write(file.fd());
        // The descriptor is released first so that the destructor does not close the same number
        // again. Closing comes before the rename because close can still report a failed write,
        // and the earlier file must then stay in place.
        if (close(file.release()) != 0) throw failure(path_ / name, "Die Datei lässt sich nicht schreiben", errno);
        if (renameat(fd_, partial.c_str(), fd_, name.c_str()) != 0)
            throw failure(path_ / name, "Die Datei lässt sich nicht schreiben", errno);
    } catch (...) {
        // Reached from a failed callback, close or rename alike; the partial file goes and the
        // first error travels on.
        unlinkat(fd_, partial.c_str(), 0);
        throw;
    }
}

std::vector<std::string> OpenFolder::names() const {
    // closedir closes the descriptor it was given, so the listing gets a duplicate and fd_ stays
    // open for later calls.
    int own = fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    DIR* listing = own < 0 ? nullptr : fdopendir(own);
    if (listing == nullptr) {
        // Kept before close, which may set errno anew.
        int error = errno;
        if (own >= 0) close(own);
        throw failure(path_, "Der Ordner lässt sich nicht lesen", error);
    }
    rewinddir(listing);  // the duplicate shares its position with the folder's own descriptor
    std::vector<std::string> found;
    while (const dirent* entry = readdir(listing)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") found.push_back(std::move(name));
    }
    closedir(listing);
    return found;
}
