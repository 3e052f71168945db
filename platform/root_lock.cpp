#include "platform/root_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace fs = std::filesystem;

namespace {

[[noreturn]] void cannot_lock(const fs::path& lock_file, int error) {
    throw std::runtime_error("cannot lock the drive root " + lock_file.string() + ": " + std::strerror(error));
}

}  // namespace

RootLock::RootLock(const fs::path& root) {
    fs::create_directories(root);
    fs::path lock_file = root / kRootLockName;
    fd_ = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd_ < 0) cannot_lock(lock_file, errno);
    int locked;
    do {
        locked = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (locked < 0 && errno == EINTR);
    if (locked == 0) return;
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
