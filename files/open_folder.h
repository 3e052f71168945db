#pragma once
// A folder opened once, whose files are read and made by name relative to
// it: never through a link, and a new file never over one already there.
// So nothing placed in the folder can lead a read or a write elsewhere.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class OpenFolder {
  public:
    // Throws std::runtime_error when the folder cannot be opened.
    explicit OpenFolder(const std::filesystem::path& path);
    ~OpenFolder();
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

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
    // The names of everything in the folder, "." and ".." left out; throws
    // std::runtime_error when the folder cannot be read.
    std::vector<std::string> names() const;

  private:
    std::filesystem::path path_;
    int fd_;
};
