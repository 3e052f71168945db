/*
 * Locates, locks, reads and replaces the files in the round's folder. RoundLock looks for the
 * folder before opening it, so a missing round and a busy one raise different exceptions. Reading
 * and writing each open the folder anew and take no lock themselves; that stays with the caller.
 */
#include "round/round_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "files/disk_steps.h"
#include "files/folder_lock.h"
#include "files/open_folder.h"

namespace fs = std::filesystem;

fs::path round_folder(const fs::path& root) {
    return root / kRoundFolderName;
}

bool round_exists(const fs::path& root) {
    std::error_code ec;
    // The link itself is looked at, not its target; a status that cannot be read counts as no
    // round.
    return fs::exists(fs::symlink_status(round_folder(root), ec));
}

RoundLock::RoundLock(const fs::path& root) {
    if (!round_exists(root)) throw NoRound("Auf diesem Laufwerk gibt es keine Wahlrunde.");
    fd_ = open_locked_folder(round_folder(root));
    if (fd_ < 0 && errno == EWOULDBLOCK)
        throw RoundBusy("Die Wahlrunde ist in Gebrauch: selvatrix-web läuft noch. Bitte erst den Server beenden.");
    if (fd_ < 0) throw std::runtime_error(round_folder(root).string() + " ist nicht zu öffnen.");
}

RoundLock::~RoundLock() {
    if (fd_ >= 0) ::close(fd_);
}

void write_round_file(const fs::path& folder, const std::string& name, std::string_view bytes) {
    OpenFolder open(folder);
    open.write_whole(
        name,
        [&](int fd) {
            if (disk::write_all(fd, bytes) < bytes.size() || fdatasync(fd) != 0)
                throw std::runtime_error((folder / name).string() + " ist nicht zu schreiben.");
        },
        0600);
    // The rename lasts through a power cut once the directory itself is flushed too.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        ::close(fd);
    }
}

std::string read_round_file(const fs::path& folder, const std::string& name) {
    OpenFolder open(folder);
    if (!open.holds(name)) throw NoRound((folder / name).string() + " fehlt; die Wahlrunde ist unvollständig.");
    return open.read(name);
}
