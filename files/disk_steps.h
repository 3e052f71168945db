#pragma once
// The steps that change what a disk holds: every write, flush, truncation and
// removal of the journalled files goes through here, so that a test can cut
// the power after any one of them. Each step throws DosError on failure.
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "files/dos_error.h"
#include "text/cp437.h"

namespace disk {

// A folder by what it is on the disk, whatever links lead to it.
struct FolderId {
    dev_t device = 0;
    ino_t inode = 0;
    auto operator<=>(const FolderId&) const = default;
};
// Nothing (all zero) when the folder cannot be found.
FolderId folder_id(const std::string& host_path);
FolderId folder_id(int fd);

// An open folder, closed with the object.
class Folder {
  public:
    // Throws 76 when the folder cannot be opened.
    Folder(const std::string& host_path, std::string_view what);
    // The folder open as `fd` (a held one), opened once more.
    static Folder same_as(int fd, std::string_view what);
    ~Folder();
    Folder(Folder&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    int fd() const { return fd_; }
    FolderId id() const;

  private:
    Folder() = default;
    int fd_ = -1;
};

// An open file of a folder, closed with the object; never through a link.
class File {
  public:
    File(int fd) : fd_(fd) {}
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    int fd() const { return fd_; }
    // The descriptor, no longer closed with the object.
    int release() { return std::exchange(fd_, -1); }

  private:
    int fd_ = -1;
};

// Whether a host name is the name a DOS name means: the UTF-8 form of a code
// page 437 name, letters compared without case.
bool names_match(const std::string& host_name, const Text& dos_name);
// The host name of the folder's entry the DOS name means, or the name in
// upper case as a new file gets it.
std::string host_name(const Folder& folder, const Text& dos_name);
// Whether the folder holds anything of this host name, also a link.
bool holds(const Folder& folder, const std::string& name);

// The whole file's bytes, or false when it does not exist. A link or
// anything but a regular file is refused (75), never followed or waited on,
// and so is a file of more than `most_bytes`.
bool read_file(const Folder& folder, const std::string& name, std::string& bytes, std::string_view what,
               std::uint64_t most_bytes = UINT64_MAX);

// Opens a regular file for reading and writing, created when missing
// (truncated when asked); a link or anything else is refused (75).
int open_for_writing(const Folder& folder, const std::string& name, bool truncate, std::string_view what);
// Writes the bytes at `offset`, or where the file stands with -1: a short
// write goes on until all are down or the system refuses. How many went
// down; when fewer, errno says why (ENOSPC for a write that took nothing).
std::size_t write_all(int fd, std::string_view bytes, off_t offset = -1);

// All bytes at the offset: a short write goes on until done or failed.
void write_at(FaultSwitch& faults, int fd, std::string_view bytes, off_t offset, std::string_view what);
void truncate_to(FaultSwitch& faults, int fd, off_t size, std::string_view what);
void flush(FaultSwitch& faults, int fd, std::string_view what);
// A missing name is no error.
void remove(FaultSwitch& faults, const Folder& folder, const std::string& name, std::string_view what);

}  // namespace disk
