#pragma once
// A folder opened once, whose files are read and made by name relative to
// it: never through a link, and a new file never over one already there.
// So nothing placed in the folder can lead a read or a write elsewhere.
// Every failure is a DosError whose what() is a German line naming the file.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "files/dos_error.h"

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

}  // namespace disk

class OpenFolder {
  public:
    // Throws 76 when the folder cannot be opened.
    explicit OpenFolder(const std::filesystem::path& path);
    // The folder open as `fd` (a held one), opened once more; `path` is how
    // failures name it.
    static OpenFolder same_as(int fd, const std::filesystem::path& path);
    ~OpenFolder();
    OpenFolder(OpenFolder&& other) noexcept : path_(std::move(other.path_)), fd_(std::exchange(other.fd_, -1)) {}
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    int fd() const { return fd_; }
    disk::FolderId id() const;

    // The whole file; a link is refused by its name.
    std::string read(const std::string& name) const;
    // Whether the folder holds something, also a link, of this name.
    bool holds(const std::string& name) const;
    // A new file of this name, opened for writing; -1 with errno set when the
    // name is taken (EEXIST) or the file cannot be made. `mode` as for open().
    int create_new(const std::string& name, mode_t mode = 0644) const;
    // The file opened to append, made when missing; a link is refused.
    int open_to_append(const std::string& name, mode_t mode = 0644) const;
    // Writes the file through "NAME.part" (a leftover one is removed first)
    // and renames it to the name once `write` has returned, so a failure
    // leaves an earlier file as it was. `write` gets the descriptor and
    // throws when it fails.
    void write_whole(const std::string& name, const std::function<void(int fd)>& write, mode_t mode = 0644) const;
    void remove(const std::string& name) const;
    // The names of everything in the folder, "." and ".." left out.
    std::vector<std::string> names() const;

  private:
    OpenFolder() = default;
    std::filesystem::path path_;
    int fd_ = -1;
};
