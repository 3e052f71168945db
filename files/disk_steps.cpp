/*
 * Carries out the host calls for files inside an already opened folder, taking names relative to
 * its descriptor. Both reading and opening for writing pass through open_regular(), which accepts
 * regular files only. Writes at an offset, truncations, flushes and removals first ask
 * FaultSwitch::reaches_disk() and do nothing once the simulated power is out. System errors become
 * DosError, except in write_all(), which leaves the count and errno to its caller.
 */
#include "files/disk_steps.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace disk {

namespace {

// Opened without following a link and without waiting on a FIFO or device,
// then checked to be a regular file; -1 with errno ENOENT when missing.
int open_regular(const OpenFolder& folder, const std::string& name, int flags, std::string_view what) {
    int fd = ::openat(folder.fd(), name.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0 && errno == ENOENT) return -1;
    if (fd < 0 && errno == ELOOP)
        throw DosError(dos::kAccessError, "a link, not followed: " + std::string(what),
                       "ein Verweis (Link), dem nicht gefolgt wird");
    if (fd < 0) throw_errno(errno, "open " + std::string(what));
    // Owns the descriptor while the checks below can throw; release() hands it to the caller once
    // they have passed.
    File file(fd);
    struct stat status {};
    if (::fstat(fd, &status) != 0) throw_errno(errno, "open " + std::string(what));
    if (!S_ISREG(status.st_mode))
        throw DosError(dos::kAccessError, "not a regular file: " + std::string(what), "keine gewöhnliche Datei");
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return file.release();
}

DosError too_large(std::string_view what) {
    return DosError(dos::kAccessError, "larger than such a file can be: " + std::string(what),
                    "größer, als eine solche Datei sein kann");
}

}  // namespace

bool names_match(const std::string& host_name, const Text& dos_name) {
    Text candidate = cp437::from_utf8(host_name);
    // The way back to UTF-8 must give the same bytes, so a host name that the code page cannot
    // express matches nothing instead of matching through a substitute.
    return cp437::to_utf8(candidate) == host_name && upper_ascii(candidate) == upper_ascii(dos_name);
}

std::string host_name(const OpenFolder& folder, const Text& dos_name) {
    std::string found = cp437::to_utf8(upper_ascii(dos_name));
    // closedir() closes the descriptor its listing was made from, so a copy is used and the
    // folder's own stays open.
    int fd = ::fcntl(folder.fd(), F_DUPFD_CLOEXEC, 0);
    DIR* listing = fd < 0 ? nullptr : ::fdopendir(fd);
    if (!listing) {
        if (fd >= 0) ::close(fd);
        return found;
    }
    ::rewinddir(listing);  // the copy shares its position with the folder's descriptor
    while (const dirent* entry = ::readdir(listing))
        if (names_match(entry->d_name, dos_name)) {
            found = entry->d_name;
            break;
        }
    ::closedir(listing);
    return found;
}

bool read_file(const OpenFolder& folder, const std::string& name, std::string& bytes, std::string_view what,
               std::uint64_t most_bytes) {
    int fd = open_regular(folder, name, O_RDONLY, what);
    if (fd < 0) return false;
    File file(fd);
    struct stat status {};
    if (::fstat(fd, &status) != 0) throw_errno(errno, "read " + std::string(what));
    // This refuses an oversized file before reading any of it; the test inside the loop catches
    // one that grows meanwhile.
    if (static_cast<std::uint64_t>(status.st_size) > most_bytes) throw too_large(what);
    // Cleared only now, so the caller's string is untouched when the file is missing.
    bytes.clear();
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw_errno(errno, "read " + std::string(what));
        if (got == 0) return true;
        bytes.append(buffer, static_cast<std::size_t>(got));
        if (bytes.size() > most_bytes) throw too_large(what);
    }
}

int open_for_writing(const OpenFolder& folder, const std::string& name, bool truncate, std::string_view what) {
    int fd = open_regular(folder, name, O_RDWR | O_CREAT | (truncate ? O_TRUNC : 0), what);
    // ENOENT can come back even with O_CREAT, for instance when the folder itself has been
    // removed.
    if (fd < 0) throw_errno(errno, "open " + std::string(what));
    return fd;
}

std::size_t write_all(int fd, std::string_view bytes, off_t offset) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const char* from = bytes.data() + done;
        std::size_t left = bytes.size() - done;
        // If 1000 bytes are to go to offset 512 and the first call takes 600, the next one writes
        // the remaining 400 at 1112.
        ssize_t put =
            offset < 0 ? ::write(fd, from, left) : ::pwrite(fd, from, left, offset + static_cast<off_t>(done));
        if (put < 0 && errno == EINTR) continue;
        // A write that takes nothing sets no errno, and a stale value would name the wrong cause.
        if (put == 0) errno = ENOSPC;
        if (put <= 0) break;
        done += static_cast<std::size_t>(put);
    }
    return done;
}

void write_at(FaultSwitch& faults, int fd, std::string_view bytes, off_t offset, std::string_view what) {
    // The whole write counts as one step, however many system calls write_all() needs.
    if (!faults.reaches_disk()) return;
    if (write_all(fd, bytes, offset) < bytes.size()) throw_errno(errno, "write " + std::string(what));
}

void truncate_to(FaultSwitch& faults, int fd, off_t size, std::string_view what) {
    if (!faults.reaches_disk()) return;
    if (::ftruncate(fd, size) != 0) throw_errno(errno, "truncate " + std::string(what));
}

void flush(FaultSwitch& faults, int fd, std::string_view what) {
    if (!faults.reaches_disk()) return;
    if (::fsync(fd) != 0) throw_errno(errno, "flush " + std::string(what));
}

void remove(FaultSwitch& faults, const OpenFolder& folder, const std::string& name, std::string_view what) {
    if (!faults.reaches_disk()) return;
    if (::unlinkat(folder.fd(), name.c_str(), 0) != 0 && errno != ENOENT)
        throw_errno(errno, "remove " + std::string(what));
}

}  // namespace disk
