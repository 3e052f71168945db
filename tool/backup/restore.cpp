#include "tool/backup/restore.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

#include "tool/backup/held_root.h"
#include "tool/backup/member_rules.h"
#include "tool/backup/root_contents.h"
#include "tool/school/refusal.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kProfileMember = "A/PROFIL.DAT";
constexpr std::size_t kReadBlock = 64 * 1024;

struct ArchiveReader {
    void operator()(archive* reader) const { archive_read_free(reader); }
};

// The archive read from its start, member by member. Only gzip and tar are
// read, so no outside program is ever started for a filter.
class ArchiveIn {
  public:
    explicit ArchiveIn(const fs::path& file) : reader_(archive_read_new()), file_(file) {
        if (!reader_ || archive_read_support_filter_gzip(reader_.get()) != ARCHIVE_OK ||
            archive_read_support_format_tar(reader_.get()) != ARCHIVE_OK ||
            archive_read_open_filename(reader_.get(), file.c_str(), kReadBlock) != ARCHIVE_OK)
            damaged();
    }

    // The next member's header, or null at the end.
    archive_entry* next() {
        archive_entry* entry = nullptr;
        int result = archive_read_next_header(reader_.get(), &entry);
        if (result == ARCHIVE_EOF) return nullptr;
        if (result != ARCHIVE_OK) damaged();
        return entry;
    }

    // Each block of the member's bytes, with its offset.
    template <class Take>
    void data(Take&& take) {
        const void* block = nullptr;
        std::size_t size = 0;
        la_int64_t offset = 0;
        for (;;) {
            int result = archive_read_data_block(reader_.get(), &block, &size, &offset);
            if (result == ARCHIVE_EOF) return;
            if (result != ARCHIVE_OK) damaged();
            take(std::string_view(static_cast<const char*>(block), size), static_cast<std::uint64_t>(offset));
        }
    }

    [[noreturn]] void refuse(const std::string& why) const {
        throw Refusal(at_file(file_.string(), why + " Es wurde nichts wiederhergestellt."));
    }

  private:
    [[noreturn]] void damaged() const {
        const char* reason = reader_ ? archive_error_string(reader_.get()) : nullptr;
        refuse(std::string("Das Archiv ist beschädigt, unvollständig oder keine Sicherung (") +
               (reason ? reason : "unlesbar") + ").");
    }

    std::unique_ptr<archive, ArchiveReader> reader_;
    fs::path file_;
};

// The member's name without the slash a folder's name may end in.
std::string member_name(ArchiveIn& in, archive_entry* entry) {
    const char* utf8 = archive_entry_pathname_utf8(entry);
    if (!utf8) in.refuse("Ein Name im Archiv ist nicht lesbar.");
    std::string name = utf8;
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    return name;
}

bool is_folder(archive_entry* entry) {
    return archive_entry_filetype(entry) == AE_IFDIR;
}

// What each name of the archive is, so that no name is both a file and a
// folder, nor there twice.
class MemberNames {
  public:
    explicit MemberNames(ArchiveIn& in) : in_(in) {}

    void add(const std::string& name, bool folder) {
        for (std::size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1)) {
            auto [at, added] = kinds_.emplace(name.substr(0, slash), Kind::FolderOnTheWay);
            if (at->second == Kind::File) refuse(name);
        }
        auto [at, added] = kinds_.emplace(name, folder ? Kind::Folder : Kind::File);
        if (!added && !(folder && at->second == Kind::FolderOnTheWay)) refuse(name);
        if (folder) at->second = Kind::Folder;
    }

  private:
    enum class Kind { File, Folder, FolderOnTheWay };
    [[noreturn]] void refuse(const std::string& name) const {
        in_.refuse(name + " steht zweimal im Archiv, als Datei und als Ordner oder doppelt.");
    }
    ArchiveIn& in_;
    std::map<std::string, Kind> kinds_;
};

// Reads the whole archive and refuses it at the first member a restore does not take.
ContentsCount check_archive(const fs::path& file) {
    ArchiveIn in(file);
    MemberNames names(in);
    ContentsCount contents;
    std::uint64_t whole = 0;
    bool has_profile = false;
    while (archive_entry* entry = in.next()) {
        std::string name = member_name(in, entry);
        if (std::string reason = unsafe_name_reason(name); !reason.empty())
            in.refuse("Das Archiv enthält " + reason + ": " + name + ".");
        if (archive_entry_hardlink(entry) || archive_entry_symlink(entry) || archive_entry_filetype(entry) == AE_IFLNK)
            in.refuse("Das Archiv enthält eine Verknüpfung: " + name + ".");
        if (!is_folder(entry) && archive_entry_filetype(entry) != AE_IFREG)
            in.refuse("Das Archiv enthält ein Gerät oder eine andere besondere Datei: " + name + ".");
        names.add(name, is_folder(entry));
        std::uint64_t largest = largest_member(name);
        auto too_large = [&] {
            in.refuse(name + " ist größer, als die Datei sein kann (" + size_text(largest) + ").");
        };
        if (archive_entry_size(entry) < 0 || static_cast<std::uint64_t>(archive_entry_size(entry)) > largest)
            too_large();
        std::uint64_t size = 0;
        std::string counter_bytes;
        in.data([&](std::string_view block, std::uint64_t offset) {
            size = std::max(size, offset + block.size());
            if (size > largest) too_large();
            if (is_counter_file(name)) counter_bytes.append(block);
        });
        size = std::max(size, static_cast<std::uint64_t>(archive_entry_size(entry)));
        whole += archived_size(size);
        if (whole > kLargestArchive)
            in.refuse("Das Archiv ist entpackt größer als " + size_text(kLargestArchive) + ".");
        if (is_folder(entry)) continue;
        contents.add_file(name, size, counter_bytes);
        if (name == kProfileMember) has_profile = true;
    }
    if (!has_profile)
        in.refuse("Die Datei ist keine Sicherung eines Laufwerksordners: " + std::string(kProfileMember) + " fehlt.");
    return contents;
}

[[noreturn]] void failed(const std::string& what, const fs::path& path, int error) {
    throw Refusal(what + " " + path.string() + " lässt sich nicht anlegen (" + std::strerror(error) +
                  "). Der Laufwerksordner ist, wie er war.");
}

void unpack_file(ArchiveIn& in, archive_entry* entry, const fs::path& host) {
    // As the file was kept, never without its owner's reading and writing.
    auto mode = static_cast<mode_t>((archive_entry_perm(entry) & 0666) | 0600);
    int fd = ::open(host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) failed("Die Datei", host, errno);
    int error = 0;
    in.data([&](std::string_view block, std::uint64_t offset) {
        if (error == 0 && disk::write_all(fd, block, static_cast<off_t>(offset)) < block.size()) error = errno;
    });
    if (error == 0 && ::ftruncate(fd, static_cast<off_t>(archive_entry_size(entry))) != 0) error = errno;
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    struct timespec times[2] = {{0, UTIME_OMIT}, {archive_entry_mtime(entry), 0}};
    if (error == 0) ::futimens(fd, times);
    ::close(fd);
    if (error) failed("Die Datei", host, error);
}

// Every member below the new folder, all of it flushed to the disk.
void unpack(const fs::path& file, const fs::path& into) {
    ArchiveIn in(file);
    while (archive_entry* entry = in.next()) {
        fs::path host = into / member_name(in, entry);
        std::error_code ec;
        fs::create_directories(is_folder(entry) ? host : host.parent_path(), ec);
        if (ec) failed("Der Ordner", host, ec.value());
        if (is_folder(entry))
            // As the archive kept it, but never writable for others.
            ::chmod(host.c_str(), static_cast<mode_t>((archive_entry_perm(entry) & 0755) | 0700));
        else
            unpack_file(in, entry, host);
    }
    int fd = ::open(into.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::syncfs(fd) != 0) failed("Der Ordner", into, errno);
    ::close(fd);
}

// The root's name with the date, and a number when that is taken.
fs::path dated_name(const fs::path& root, Clock& clock) {
    DateTime now = clock.now();
    char date[32];
    std::snprintf(date, sizeof date, "-alt-%04d-%02d-%02d", now.year, now.month, now.day);
    fs::path kept = root;
    kept += date;
    std::error_code ec;
    for (int number = 2; fs::exists(fs::symlink_status(kept, ec)); ++number) {
        kept = root;
        kept += date + std::string("-") + std::to_string(number);
    }
    return kept;
}

fs::path target_root(const fs::path& given) {
    fs::path root = fs::absolute(given).lexically_normal();
    if (root.filename().empty()) root = root.parent_path();
    return root;
}

[[noreturn]] void not_swapped(const fs::path& root, int error) {
    throw Refusal("Der wiederhergestellte Ordner lässt sich nicht an die Stelle von " + root.string() + " setzen (" +
                  std::strerror(error) + "). Der Laufwerksordner ist, wie er war.");
}

// The new root in the old one's place, in one exchange where the file system
// can, so that an interruption leaves one of them whole under the root's
// name; then the old one under `kept`, or gone when it held nothing. Where
// the old root lies then (nowhere when it held nothing). Refusal only while
// nothing is swapped yet.
fs::path swap_in(const fs::path& fresh, const fs::path& root, const fs::path& kept, bool keep_old) {
    fs::path old_root = keep_old ? kept : fs::path();
    if (::renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, root.c_str(), RENAME_EXCHANGE) == 0) {
        // `fresh` names the old root now.
        if (!keep_old)
            ::rmdir(fresh.c_str());
        else if (::renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, kept.c_str(), RENAME_NOREPLACE) != 0)
            old_root = fresh;
    } else {
        if (errno != EINVAL && errno != ENOSYS) not_swapped(root, errno);
        if (::renameat2(AT_FDCWD, root.c_str(), AT_FDCWD, kept.c_str(), RENAME_NOREPLACE) != 0)
            not_swapped(root, errno);
        if (::renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, root.c_str(), RENAME_NOREPLACE) != 0) {
            int error = errno;
            ::renameat2(AT_FDCWD, kept.c_str(), AT_FDCWD, root.c_str(), RENAME_NOREPLACE);
            not_swapped(root, error);
        }
        if (!keep_old) ::rmdir(kept.c_str());
    }
    int parent = ::open(root.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent >= 0) {
        ::fsync(parent);
        ::close(parent);
    }
    return old_root;
}

}  // namespace

void restore(const RestoreOptions& options, Clock& clock, std::ostream& out) {
    ContentsCount contents = check_archive(options.file);
    fs::path root = target_root(options.root);
    bool keep_old = root_has_contents(root);
    // Only a drive root is set aside for the restored one: a folder of other
    // files (a home folder, say) is no place to restore into.
    std::error_code ec;
    if (keep_old && !fs::is_regular_file(root / "A" / "PROFIL.DAT", ec))
        throw Refusal(root.string() +
                      " ist keine Laufwerkswurzel (es fehlt A/PROFIL.DAT). Bitte mit --root einen leeren oder neuen "
                      "Ordner oder eine Laufwerkswurzel angeben; es wurde nichts geschrieben.");
    fs::path kept = dated_name(root, clock);
    if (options.dry_run) {
        if (fs::exists(root)) HeldRoot held(root, HeldRoot::RoundFolders::Replaced);
        out << "Probelauf: Die Sicherung ist in Ordnung: " << contents.text() << ". Sie käme nach " << root.string();
        if (keep_old) out << "; der bisherige Laufwerksordner bliebe unter " << kept.string() << " erhalten";
        out << ". Es wurde nichts geschrieben.\n";
        return;
    }
    fs::create_directories(root.parent_path(), ec);
    if (ec) failed("Der Ordner", root.parent_path(), ec.value());
    HeldRoot held(root, HeldRoot::RoundFolders::Replaced);
    std::string pattern =
        (root.parent_path() / ("." + root.filename().string() + ".wiederherstellung-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) failed("Der Ordner", pattern, errno);
    fs::path fresh = pattern;
    ::chmod(fresh.c_str(), 0755);  // as a root the programs make
    fs::path old_root;
    try {
        unpack(options.file, fresh);
        old_root = swap_in(fresh, root, kept, keep_old);
    } catch (...) {
        // Nothing is swapped yet: `fresh` is the unpacked archive alone.
        fs::remove_all(fresh, ec);
        throw;
    }
    out << "Wiederhergestellt in " << root.string() << ": " << contents.text() << ".";
    if (!old_root.empty()) out << " Der bisherige Laufwerksordner liegt jetzt unter " << old_root.string() << ".";
    out << "\n";
}
