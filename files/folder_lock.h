#pragma once
// One writer per folder: a program holds an exclusive flock on the open
// folder itself. No file stands for the lock that a cleanup could delete or
// replace, and every link that leads to the folder meets the same lock.
// Within one program a folder locked twice (a copy from a path to itself, a
// switch to the folder already in use) shares the one lock it holds.
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "files/open_folder.h"

// Another program holds the folder; what() is the line to show, `holder`
// that program's name when the system tells it, else empty.
struct FolderBusy : std::runtime_error {
    FolderBusy(const std::string& line, std::string holder_in)
        : std::runtime_error(line), holder(std::move(holder_in)) {}
    std::string holder;
};

// The refusal line: `opening` ("Mit A:\\DATEN\\ arbeitet schon"), the holder
// (all three programs when it is not known) and which program to end first.
std::string busy_line(const std::string& opening, const std::string& holder);

// Opens the folder and takes its exclusive lock at once: the descriptor, or
// -1 with errno set (EWOULDBLOCK when another open of it holds the lock).
int open_locked_folder(const std::filesystem::path& folder);

// The program holding a lock on the folder open as `fd`, by the name its
// users know ("SELVA-TRIX", "MONDO-KLAR", "selvatrix-tool"); empty when the
// system does not tell or it is none of them.
std::string lock_holder(int fd);

class HeldFolder;

// A folder held while any copy of the handle lives; an empty one holds nothing.
class FolderLock {
  public:
    FolderLock() = default;
    bool holds() const { return held_ != nullptr; }
    // The held folder's descriptor and identity; -1 and nothing when empty.
    int fd() const;
    disk::FolderId id() const;

  private:
    friend class FolderLocks;
    explicit FolderLock(std::shared_ptr<HeldFolder> held) : held_(std::move(held)) {}
    std::shared_ptr<HeldFolder> held_;
};

// The folders one program holds.
class FolderLocks {
  public:
    // The folder's lock, taken at once or shared when this program holds it
    // already. FolderBusy, naming the folder as `shown`, when another program
    // holds it; DosError when the folder cannot be opened.
    FolderLock lock(const std::filesystem::path& folder, const std::string& shown);

  private:
    std::map<disk::FolderId, std::weak_ptr<HeldFolder>> held_;
};
