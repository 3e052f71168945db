/*
 * Makes the root folder, locks it through a descriptor kept until destruction, and sorts a failure
 * into busy or unusable.
 */
#include "files/root_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "files/folder_lock.h"
#include "files/root_unusable.h"

namespace fs = std::filesystem;

RootLock::RootLock(const fs::path& root) {
    std::error_code made;
    fs::create_directories(root, made);
    if (made) throw root_unusable("Der Datenordner", root, made.value());
    fd_ = open_locked_folder(root);
    if (fd_ >= 0) return;
    // Saved at once, since later calls may change errno; EWOULDBLOCK alone means that someone else
    // has the lock.
    int error = errno;
    if (error != EWOULDBLOCK) throw RootUnusable("Der Datenordner " + root.string() + " lässt sich nicht sperren.");
    // The failed attempt left no descriptor, so the folder is opened again just to ask who holds
    // it.
    int probe = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::string holder = probe >= 0 ? lock_holder(probe) : std::string();
    if (probe >= 0) ::close(probe);
    throw RootBusy(busy_line("Auf " + root.string() + " läuft schon", holder));
}

RootLock::~RootLock() {
    ::close(fd_);
}
