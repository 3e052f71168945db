/*
 * Takes exclusive flocks on folders, shares them inside one program and names the program behind a
 * refusal. FolderLocks::lock opens the folder, looks its identity up among the folders already
 * held and only then tries the flock. The descriptor belongs to a HeldFolder that the handles
 * share, while the map keeps weak pointers, so the last handle to go closes the descriptor and
 * gives up the lock. On a refusal the owner's pid from the system's lock list leads to a process
 * name and so to the line shown.
 */
#include "files/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#include "files/dos_error.h"

namespace fs = std::filesystem;

class HeldFolder {
  public:
    explicit HeldFolder(int fd) : fd_(fd) {}
    ~HeldFolder() { ::close(fd_); }
    int fd() const { return fd_; }
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;

  private:
    int fd_;
};

namespace {

int open_folder(const fs::path& folder) {
    int fd;
    do {
        // O_CLOEXEC keeps the descriptor out of a program started later, which would otherwise
        // hold the lock on after this one let go.
        fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

int lock_at_once(int fd) {
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked < 0 && errno == EINTR);
    return locked;
}

// The name a user knows a program of this system by, from its process name.
std::string program_name(const std::string& process) {
    if (process == "selvatrix") return "SELVA-TRIX";
    if (process == "mondoklar") return "MONDO-KLAR";
    if (process == "selvatrix-tool") return "selvatrix-tool";
    return {};
}

// The process holding a flock on the folder, from the system's list of locks:
// "1: FLOCK  ADVISORY  WRITE 4711 00:2d:1234 0 EOF".
pid_t flock_owner(const disk::FolderId& folder) {
    std::ifstream locks("/proc/locks");
    // Built like the sixth field of a list line: device numbers in hex with at least two digits,
    // the inode in decimal, so 0, 45 and 1234 give 00:2d:1234. A width lasts for one output only
    // and is set twice.
    std::ostringstream wanted;
    wanted << std::hex;
    wanted.width(2);
    wanted.fill('0');
    wanted << major(folder.device) << ':';
    wanted.width(2);
    wanted << minor(folder.device) << ':' << std::dec << folder.inode;
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream fields(line);
        std::string number, kind, mode, access, file;
        pid_t pid = 0;
        // A waiting lock has an arrow after its number: the fields shift, the pid does not parse
        // and the line is skipped.
        if (!(fields >> number >> kind >> mode >> access >> pid >> file)) continue;
        if (kind == "FLOCK" && file == wanted.str()) return pid;
    }
    return 0;
}

}  // namespace

int FolderLock::fd() const {
    return held_ ? held_->fd() : -1;
}

disk::FolderId FolderLock::id() const {
    return held_ ? disk::folder_id(held_->fd()) : disk::FolderId{};
}

std::string busy_line(const std::string& opening, const std::string& holder) {
    if (holder.empty())
        return opening + " SELVA-TRIX, MONDO-KLAR oder selvatrix-tool; bitte erst dieses Programm beenden.";
    return opening + " " + holder + "; bitte erst " + holder + " beenden.";
}

int open_locked_folder(const fs::path& folder) {
    int fd = open_folder(folder);
    if (fd < 0) return -1;
    if (lock_at_once(fd) == 0) return fd;
    // close may change errno, which the caller reads.
    int error = errno;
    ::close(fd);
    errno = error;
    return -1;
}

std::string lock_holder(int fd) {
    disk::FolderId folder = disk::folder_id(fd);
    if (folder == disk::FolderId{}) return {};
    pid_t owner = flock_owner(folder);
    // Another open of the folder in this very process tells no program apart.
    if (owner <= 0 || owner == ::getpid()) return {};
    std::ifstream comm("/proc/" + std::to_string(owner) + "/comm");
    std::string process;
    std::getline(comm, process);
    return program_name(process);
}

FolderLock FolderLocks::lock(const fs::path& folder, const std::string& shown) {
    int fd = open_folder(folder);
    if (fd < 0) throw_errno(errno, shown);
    disk::FolderId key = disk::folder_id(fd);
    if (key == disk::FolderId{}) {
        int error = errno;
        ::close(fd);
        throw_errno(error, shown);
    }
    // Two opens of a folder conflict under flock even within one process, so a folder held here
    // must be found before locking, or the program would refuse itself. An expired entry is erased
    // and locked anew.
    if (auto found = held_.find(key); found != held_.end()) {
        if (std::shared_ptr<HeldFolder> held = found->second.lock()) {
            ::close(fd);
            return FolderLock(held);
        }
        held_.erase(found);
    }
    if (lock_at_once(fd) != 0) {
        int error = errno;
        // Looked up before the close, because the folder's identity is read from fd.
        std::string holder = error == EWOULDBLOCK ? lock_holder(fd) : std::string();
        ::close(fd);
        if (error != EWOULDBLOCK) throw_errno(error, shown);
        throw FolderBusy(busy_line("Mit " + shown + " arbeitet schon", holder), holder);
    }
    auto held = std::make_shared<HeldFolder>(fd);
    held_[key] = held;
    return FolderLock(held);
}
