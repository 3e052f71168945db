/*
 * Maps DOS paths on the drives A to F to folders below one host root and works on the files there.
 * Operations that take a DOS path go through resolve(), which matches names without regard to case
 * and refuses links that leave the drive. Except for locking, they first ask the FaultSwitch, so
 * an armed fault strikes before the disk is looked at. Host failures are then reported as
 * DosError. provision() lays out the folders of a new root; resolve() refuses a drive whose folder
 * is missing.
 */
#include "files/drives.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <vector>

#include "files/root_unusable.h"
#include "text/cp437.h"

namespace fs = std::filesystem;

namespace {

struct DosPath {
    char drive = 'A';
    std::vector<Text> components;  // ".." already applied
};

// "b:\DATEN\..\X.DAT" gives drive B and the single component X.DAT. Without a drive letter the
// path is on A, a ".." at the top is ignored, and current folders play no part: "B:X" means the
// same as "B:\X".
DosPath split(const Text& dos_path) {
    DosPath path;
    std::string_view rest = dos_path;
    if (rest.size() >= 2 && rest[1] == ':') {
        path.drive = upper_ascii(rest[0]);
        rest.remove_prefix(2);
    }
    Text component;
    // Trimmed first, as DOS ignores trailing blanks: ".. " is "..", never a name.
    auto take = [&] {
        Text name = trim_right(component);
        if (name.empty() || name == "."_cp) {
        } else if (name == ".."_cp) {
            if (!path.components.empty()) path.components.pop_back();
        } else {
            path.components.push_back(name);
        }
        component.clear();
    };
    for (char ch : rest) {
        if (ch == '\\' || ch == '/')
            take();
        else
            component += ch;
    }
    // The last component has no separator after it. When the path does end in one, the component
    // is empty and is dropped.
    take();
    return path;
}

bool within(const fs::path& inner, const fs::path& outer) {
    // Compared by path components and not as text, so /r/AB does not count as within /r/A. A
    // folder is within itself.
    auto mismatch = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return mismatch.first == outer.end();
}

// The entry of a folder whose name matches case-insensitively, if any. A host
// name that is not the UTF-8 form of a CP437 name (invalid UTF-8, or a
// character CP437 lacks) is no DOS name at all.
std::optional<fs::path> find_entry(const fs::path& folder, const Text& name) {
    std::error_code ec;
    // When two host names differ only in case, the first one listed wins. An error during the
    // listing ends the search as if the name were not there.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (disk::names_match(it->path().filename().string(), name)) return it->path();
    return std::nullopt;
}

// Writes the whole file; 0, or the errno of the step that failed.
int write_host_file(const fs::path& host, std::string_view bytes) {
    int fd = ::open(host.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return errno;
    if (disk::write_all(fd, bytes) < bytes.size()) {
        // Saved because close() may overwrite errno.
        int error = errno;
        ::close(fd);
        return error;
    }
    // The descriptor is closed even when the flush fails, and the flush's error takes precedence.
    int synced = ::fsync(fd) == 0 ? 0 : errno;
    int closed = ::close(fd) == 0 ? 0 : errno;
    return synced ? synced : closed;
}

void write_file(const fs::path& host, std::string_view bytes) {
    if (int error = write_host_file(host, bytes)) throw_errno(error, host.string());
}

void make_folder(const fs::path& folder) {
    std::error_code made;
    fs::create_directories(folder, made);
    if (made) throw root_unusable("Der Ordner", folder, made.value());
}

bool is_fresh_root(const fs::path& root) {
    std::error_code ec;
    // A missing root and an empty one are treated alike: both are still to be laid out.
    return !fs::exists(root, ec) || fs::is_empty(root, ec);
}

bool is_drive_root(const Drives::Resolved& resolved, const fs::path& drive) {
    std::error_code ec;
    // Compares what the two paths lead to and not their spelling, so a link that ends at the
    // drive's own folder is recognised too.
    return fs::equivalent(resolved.host, drive, ec);
}

// Every regular file directly in the folder, by names relative to the folder
// itself once opened, so that no link on the way or inside is followed.
void delete_regular_files(const fs::path& folder, std::string_view dos_path) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) throw_errno(errno, std::string(dos_path));
    // On success the listing takes over fd, which stays usable for the calls below until
    // closedir() closes it; on failure it has to be closed by hand.
    DIR* listing = ::fdopendir(fd);
    if (!listing) {
        int error = errno;
        ::close(fd);
        throw_errno(error, std::string(dos_path));
    }
    // The names are gathered first, so that deleting does not disturb the listing while it is
    // being read.
    std::vector<std::string> files;
    while (const dirent* entry = ::readdir(listing)) {
        struct stat status {};
        // Links are looked at themselves and are not regular files, so they stay, as subfolders
        // do.
        if (::fstatat(fd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode))
            files.emplace_back(entry->d_name);
    }
    // One file that cannot be deleted does not stop the others; the first error is kept and
    // reported at the end.
    int error = 0;
    for (const std::string& file : files)
        if (::unlinkat(fd, file.c_str(), 0) != 0 && error == 0) error = errno;
    ::closedir(listing);
    if (error) throw_errno(error, std::string(dos_path));
    if (files.empty()) throw DosError(dos::kFileNotFound, "no files in " + std::string(dos_path));
}

}  // namespace

Drives::Drives(fs::path root, FaultSwitch& faults) : root_(std::move(root)), faults_(faults) {}

fs::path Drives::default_root() {
    // A variable that is set but empty counts as unset here and below, and without a usable HOME
    // the path starts at the current folder.
    if (const char* root = std::getenv("SELVATRIX_ROOT"); root && *root) return root;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return fs::path(data) / "selvatrix";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local" / "share" / "selvatrix";
}

bool Drives::is_set_up(const fs::path& root) {
    return !is_fresh_root(root);
}

void Drives::provision() {
    // A root that already has content is left as it is, apart from these leftovers. The result of
    // unlink is ignored because they are normally absent.
    if (!is_fresh_root(root_)) {
        // The temporary files of whole-file writes an interruption left.
        for (const char* name : {"PROFIL.DAT.NEW", "STFARBEN.DAT.NEW"}) ::unlink((root_ / "A" / name).c_str());
        return;
    }
    // Creates the missing parents as well, so the root and the folder for A need no call of their
    // own.
    make_folder(root_ / "A" / "DATEN");
    make_folder(root_ / "C");
    make_folder(root_ / "LPT1");
    Text profile = "A:\\DATEN\\\r\n"_cp + kDefaultHeaderLine + "\r\n 5 \r\n 13 \r\n"_cp;
    if (int error = write_host_file(root_ / "A" / "PROFIL.DAT", profile))
        throw root_unusable("Die Datei", root_ / "A" / "PROFIL.DAT", error);
}

fs::path Drives::drive_folder(char drive) const {
    return root_ / std::string(1, drive);
}

Drives::Resolved Drives::resolve(const Text& dos_path) const {
    DosPath path = split(dos_path);
    if (path.drive < 'A' || path.drive > 'F')
        throw DosError(dos::kDeviceUnavailable, "no drive " + std::string(dos_path));
    fs::path drive = drive_folder(path.drive);
    std::error_code ec;
    if (!fs::is_directory(drive, ec)) {
        // A and B answer like drives without a disk (71), while C to F give path not found (76).
        int error = path.drive <= 'B' ? dos::kDiskNotReady : dos::kPathNotFound;
        throw DosError(error, "drive missing for " + std::string(dos_path));
    }
    // Link targets are compared in canonical form, so the drive needs that form too: its folder,
    // or one above it, may itself be a link.
    fs::path drive_real = fs::canonical(drive, ec);
    if (ec) throw DosError(dos::kDiskNotReady, "drive unreadable for " + std::string(dos_path));

    // A path without components, such as "A:\", skips the loop and gives the drive's folder
    // itself.
    fs::path current = drive;
    bool through_link = false;
    for (std::size_t i = 0; i < path.components.size(); ++i) {
        bool last = i + 1 == path.components.size();
        auto entry = find_entry(current, path.components[i]);
        if (!entry) {
            if (!last) throw DosError(dos::kPathNotFound, "path not found: " + std::string(dos_path));
            // A missing last component is no error, since the caller may be about to create it:
            // "A:\DATEN\neu.dat" gives the host name NEU.DAT in that folder with exists false. A
            // missing component before the last is 76.
            return {current / cp437::to_utf8(upper_ascii(path.components[i])), false, false, through_link};
        }
        if (fs::is_symlink(*entry, ec)) {
            fs::path target = fs::weakly_canonical(*entry, ec);
            if (ec || !within(target, drive_real))
                throw DosError(dos::kAccessError, "link leaves the drive: " + std::string(dos_path),
                               "ein Verweis (Link) aus dem Laufwerk hinaus");
            // Go on from the link's target, so that no later open meets a link.
            entry = target;
            // Remembered for the whole path, because delete_files() with *.* and remove_dir()
            // refuse a folder reached this way.
            through_link = true;
        }
        current = *entry;
        if (!last && !fs::is_directory(current, ec))
            throw DosError(dos::kPathNotFound, "path not found: " + std::string(dos_path));
    }
    return {current, fs::exists(current, ec), fs::is_directory(current, ec), through_link};
}

RecordView Drives::view_records(const Text& dos_path, int record_length) {
    faults_.check(FileOp::Open, dos_path);
    Resolved resolved = resolve(dos_path);
    if (resolved.is_directory) throw DosError(dos::kAccessError, "is a folder: " + std::string(dos_path));
    // A missing file is created empty even though the view only reads. O_NONBLOCK keeps the open
    // from waiting on a FIFO until fstat() below can reject it.
    int fd = ::open(resolved.host.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) throw_errno(errno, "open " + std::string(dos_path));
    RecordView view(fd, dos_path, record_length, &faults_);
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        throw DosError(dos::kAccessError, "not a regular file: " + std::string(dos_path), "keine gewöhnliche Datei");
    return view;
}

bool Drives::create_new_file(const Text& dos_path) {
    faults_.check(FileOp::Open, dos_path);
    Resolved resolved = resolve(dos_path);
    if (resolved.exists) return false;
    // O_EXCL joins the test and the creation in one step: a file that someone else creates after
    // resolve() looked gives false and is not opened.
    int fd = ::open(resolved.host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno == EEXIST) return false;
        throw_errno(errno, std::string(dos_path));
    }
    if (::close(fd) != 0) throw_errno(errno, std::string(dos_path));
    return true;
}

TextInput Drives::open_input(const Text& dos_path) {
    return TextInput(read_whole_file(dos_path));
}

std::string Drives::read_whole_file(const Text& dos_path) {
    faults_.check(FileOp::Open, dos_path);
    Resolved resolved = resolve(dos_path);
    // Here a folder is reported as file not found (53), whereas view_records() answers 75.
    if (!resolved.exists || resolved.is_directory)
        throw DosError(dos::kFileNotFound, "file not found: " + std::string(dos_path));
    OpenFolder folder(resolved.host.parent_path());
    std::string bytes;
    // The file can still vanish between resolve() and this read, which then gives the same 53.
    if (!disk::read_file(folder, resolved.host.filename().string(), bytes, dos_path))
        throw DosError(dos::kFileNotFound, "file not found: " + std::string(dos_path));
    return bytes;
}

void Drives::write_whole_file(const Text& dos_path, std::string_view bytes) {
    faults_.check(FileOp::Write, dos_path);
    Resolved resolved = resolve(dos_path);
    fs::path temporary = resolved.host;
    // The bytes go to a neighbour such as PROFIL.DAT.NEW, are flushed, and then take the real name
    // by a rename. Until the rename the old content stays whole, so a failed write costs nothing
    // but the temporary file.
    temporary += ".NEW";
    try {
        write_file(temporary, bytes);
    } catch (const DosError&) {
        ::unlink(temporary.c_str());
        throw;
    }
    if (::rename(temporary.c_str(), resolved.host.c_str()) != 0) {
        // Kept before the clean-up below can change errno.
        int error = errno;
        ::unlink(temporary.c_str());
        throw_errno(error, std::string(dos_path));
    }
}

void Drives::delete_files(const Text& dos_path) {
    faults_.check(FileOp::Delete, dos_path);
    // Without a colon or backslash, find_last_of() gives npos, and adding 1 wraps to 0, so the
    // whole path is the name.
    Text name = dos_path.substr(dos_path.find_last_of(":\\"_cp) + 1);
    if (name == "*.*"_cp) {
        // Cuts off the three characters of the pattern: "A:\DATEN\*.*" leaves "A:\DATEN\". Other
        // patterns are not expanded and are looked up as plain names.
        Resolved folder = resolve(dos_path.substr(0, dos_path.size() - 3));
        if (!folder.is_directory) throw DosError(dos::kPathNotFound, std::string(dos_path));
        if (folder.through_link) throw DosError(dos::kAccessError, "reached through a link: " + std::string(dos_path));
        delete_regular_files(folder.host, dos_path);
        return;
    }
    Resolved file = resolve(dos_path);
    if (!file.exists) throw DosError(dos::kFileNotFound, "file not found: " + std::string(dos_path));
    if (file.is_directory) throw DosError(dos::kAccessError, "is a folder: " + std::string(dos_path));
    if (::unlink(file.host.c_str()) != 0) throw_errno(errno, std::string(dos_path));
}

void Drives::rename(const Text& from, const Text& to) {
    faults_.check(FileOp::Rename, from);
    Resolved source = resolve(from);
    if (!source.exists) throw DosError(dos::kFileNotFound, "file not found: " + std::string(from));
    if (is_drive_root(source, drive_folder(split(from).drive)))
        throw DosError(dos::kAccessError, "a drive root keeps its name: " + std::string(from));
    Resolved target = resolve(to);
    if (target.exists) throw DosError(dos::kFileExists, "file exists: " + std::string(to));
    // link + unlink never replaces an existing name, unlike a plain rename.
    if (::link(source.host.c_str(), target.host.c_str()) != 0) {
        // link() gives EPERM for a folder and on file systems without hard links. The rename with
        // RENAME_NOREPLACE then does the work, equally without replacing an existing name. A real
        // crossing between file systems fails there again and is reported as 74.
        if (errno != EPERM && errno != EXDEV) throw_errno(errno, std::string(to));
        if (::renameat2(AT_FDCWD, source.host.c_str(), AT_FDCWD, target.host.c_str(), RENAME_NOREPLACE) != 0)
            throw_errno(errno, std::string(to));
        return;
    }
    // For a moment the file has both names, so an interruption between the two calls leaves one
    // name too many and not a lost file.
    if (::unlink(source.host.c_str()) != 0) throw_errno(errno, std::string(from));
}

FolderLock Drives::lock_folder(const Text& dos_path) {
    Resolved folder = resolve(dos_path);
    if (!folder.is_directory) throw DosError(dos::kPathNotFound, "no folder: " + std::string(dos_path));
    // The lock is taken on the resolved host folder, so "a:\daten" and "A:\DATEN\" come to the
    // same one.
    return folder_locks_.lock(folder.host, cp437::to_utf8(dos_path));
}

void Drives::make_dir(const Text& dos_path) {
    faults_.check(FileOp::MakeDir, dos_path);
    Resolved folder = resolve(dos_path);
    // Without this test mkdir() would fail with EEXIST and the caller would see 58 instead of 75.
    // A missing parent has already been reported as 76 by resolve().
    if (folder.exists) throw DosError(dos::kAccessError, "exists: " + std::string(dos_path));
    if (::mkdir(folder.host.c_str(), 0755) != 0) throw_errno(errno, std::string(dos_path));
}

void Drives::remove_dir(const Text& dos_path) {
    faults_.check(FileOp::RemoveDir, dos_path);
    Resolved folder = resolve(dos_path);
    if (!folder.exists || !folder.is_directory) throw DosError(dos::kPathNotFound, std::string(dos_path));
    // Tested before rmdir(), which would otherwise remove an empty drive folder and leave the
    // drive missing.
    if (is_drive_root(folder, drive_folder(split(dos_path).drive)))
        throw DosError(dos::kAccessError, "a drive root cannot be removed: " + std::string(dos_path));
    if (folder.through_link) throw DosError(dos::kAccessError, "reached through a link: " + std::string(dos_path));
    // rmdir() takes empty folders only; one with content fails with ENOTEMPTY, which becomes 75.
    if (::rmdir(folder.host.c_str()) != 0) throw_errno(errno, std::string(dos_path));
}
