/*
 * Translates errno values into DOS error numbers and runs the faults that tests arm. arm() and
 * arm_part_way() put entries in one shared list, from which check() and part_way() each take their
 * own kind. A separate countdown in reaches_disk() simulates the power loss.
 */
#include "files/dos_error.h"

#include <cerrno>

#include "text/cp437.h"

int dos_error_from_errno(int error) {
    switch (error) {
        case ENOENT:
            return dos::kFileNotFound;
        case ENOTDIR:
            return dos::kPathNotFound;
        case ENOSPC:
        // An exhausted quota or a file size limit looks to the caller like a full disk.
        case EDQUOT:
        case EFBIG:
            return dos::kDiskFull;
        case EROFS:
            return dos::kWriteProtected;
        case EACCES:
        case EPERM:
        case ENOTEMPTY:
        case EISDIR:
        case ELOOP:
        case EBUSY:
            return dos::kAccessError;
        case EXDEV:
            return dos::kRenameAcrossDisks;
        case EEXIST:
            return dos::kFileExists;
        case EMFILE:
        case ENFILE:
            return dos::kTooManyFiles;
        case ENXIO:
        case ENODEV:
            return dos::kDeviceUnavailable;
        // EIO ends up here, as does any errno not listed above.
        default:
            return dos::kDeviceIoError;
    }
}

void throw_errno(int error, std::string_view what) {
    throw DosError(dos_error_from_errno(error), what);
}

void FaultSwitch::arm(FileOp op, std::string path_part, int error, int times) {
    // Stored in upper case because check() compares it with an upper-case path.
    faults_.push_back({op, upper_ascii(Text::from_bytes(path_part)).bytes(), error, times});
}

void FaultSwitch::check(FileOp op, std::string_view dos_path) {
    if (faults_.empty()) return;
    std::string path = upper_ascii(Text::from_bytes(dos_path)).bytes();
    for (auto it = faults_.begin(); it != faults_.end(); ++it) {
        // Part-way entries are skipped here and wait for part_way().
        if (it->op != op || it->part_way_bytes != kWholeOperation || path.find(it->path_part) == std::string::npos)
            continue;
        // Copied before erase() makes the entry invalid. With `times` at 2, two matching
        // operations fail and the entry goes with the second.
        int error = it->error;
        if (--it->remaining <= 0) faults_.erase(it);
        throw DosError(error, "injected fault on " + std::string(dos_path));
    }
}

void FaultSwitch::arm_part_way(FileOp op, std::string path_part, int error, std::size_t bytes) {
    faults_.push_back({op, upper_ascii(Text::from_bytes(path_part)).bytes(), error, 1, bytes});
}

std::optional<FaultSwitch::PartWay> FaultSwitch::part_way(FileOp op, std::string_view dos_path) {
    if (faults_.empty()) return std::nullopt;
    std::string path = upper_ascii(Text::from_bytes(dos_path)).bytes();
    for (auto it = faults_.begin(); it != faults_.end(); ++it) {
        if (it->op != op || it->part_way_bytes == kWholeOperation || path.find(it->path_part) == std::string::npos)
            continue;
        PartWay fault{it->part_way_bytes, it->error};
        faults_.erase(it);
        return fault;
    }
    return std::nullopt;
}

bool FaultSwitch::reaches_disk() {
    // After cut_power_after(2) the first two calls return true, the third throws PowerLoss, and
    // later ones return false. A negative count leaves the power on.
    if (steps_left_ < 0) return true;
    if (steps_left_ > 0) {
        --steps_left_;
        return true;
    }
    if (power_lost_) return false;
    power_lost_ = true;
    throw PowerLoss{};
}
