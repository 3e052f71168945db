/*
 * Holds a drive root for one program through an flock on a lock file kept open from constructor to
 * destructor; a root already held is refused at once, not waited for.
 */
#include "platform/root_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/root_unusable.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void cannot_lock(const fs::path& lock_file, int error) {
    throw root_unusable("Die Sperrdatei", lock_file, error);
}

}  // namespace

RootLock::RootLock(const fs::path& root) {
    std::error_code made;
    fs::create_directories(root, made);
    if (made) throw root_unusable("Der Datenordner", root, made.value());
    fs::path lock_file = root / kRootLockName;
    fd_ = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd_ < 0) cannot_lock(lock_file, errno);
    int locked;
    do {
        locked = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (locked < 0 && errno == EINTR);
    if (locked == 0) return;
    // Saved first, since close may overwrite errno. The destructor does not run when the
    // constructor throws, so the descriptor is closed here.
    int error = errno;
    ::close(fd_);
    if (error == EWOULDBLOCK)
        throw RootBusy("Auf " + root.string() +
                       " läuft schon SELVA-TRIX oder MONDO-KLAR; bitte erst dieses Programm beenden.");
    cannot_lock(lock_file, error);
}

RootLock::~RootLock() {
    ::close(fd_);
}
