/*
 * Saves a drive root as a gzip-compressed tar archive and reports what went in. back_up finishes
 * interrupted steps, lists the root, makes sure the target lies outside it and hands the listing
 * to write_archive. There each file is read whole, checked against the size limits, added through
 * ArchiveOut and counted from the same bytes. The archive grows under a .part name and gets its
 * real name only after it is closed and synced.
 */
#include "tool/backup/backup.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "files/drives.h"
#include "tool/backup/held_root.h"
#include "tool/backup/member_rules.h"
#include "tool/backup/root_contents.h"
#include "tool/school/refusal.h"
#include "tool/school/school.h"

namespace fs = std::filesystem;

namespace {

// Frees the writer on every way out, also when ArchiveOut's constructor throws: its destructor
// does not run then, but that of the finished member writer_ does.
struct ArchiveWriter {
    void operator()(archive* writer) const { archive_write_free(writer); }
};
using Writer = std::unique_ptr<archive, ArchiveWriter>;

struct ArchiveEntry {
    void operator()(archive_entry* entry) const { archive_entry_free(entry); }
};
using Entry = std::unique_ptr<archive_entry, ArchiveEntry>;

// The name is relative, so the archive lands in the working directory. A second backup on the same
// day gets the same name and replaces the first.
fs::path default_file(Clock& clock) {
    DateTime now = clock.now();
    char name[64];
    std::snprintf(name, sizeof name, "selvatrix-sicherung-%04d-%02d-%02d.tar.gz", now.year, now.month, now.day);
    return name;
}

// The file's bytes as they are now; a file that is no longer a plain file is refused.
std::string file_bytes(const RootEntry& entry) {
    // O_NOFOLLOW refuses a link put in the file's place since the listing, and fstat asks about
    // the opened file itself, not about what the name points to by then.
    int fd = ::open(entry.host.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat status {};
    if (fd < 0 || ::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        int error = errno;
        if (fd >= 0) ::close(fd);
        throw Refusal(
            at_file(entry.name, std::string("Die Datei lässt sich nicht lesen (") + std::strerror(error) + ")."));
    }
    std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t done = 0;
    // read may return fewer bytes than asked for, so the loop goes on until the size seen at
    // opening is reached.
    while (done < bytes.size()) {
        ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            // A file cut short in the backup would restore as if whole.
            int error = errno;
            ::close(fd);
            throw Refusal(
                at_file(entry.name, std::string("Die Datei lässt sich nicht lesen (") + std::strerror(error) + ")."));
        }
        // The file has shrunk since fstat; the resize below cuts off the zero bytes that were
        // never filled.
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    // A log being appended to is taken as far as it was when it was opened.
    bytes.resize(done);
    return bytes;
}

// Calls go in this order: the constructor, add for each entry, close once. The descriptor stays
// the caller's; libarchive writes to it but does not close it.
class ArchiveOut {
  public:
    ArchiveOut(int fd, const fs::path& file) : writer_(archive_write_new()), file_(file) {
        if (!writer_ || archive_write_add_filter_gzip(writer_.get()) != ARCHIVE_OK ||
            archive_write_set_format_pax_restricted(writer_.get()) != ARCHIVE_OK ||
            archive_write_open_fd(writer_.get(), fd) != ARCHIVE_OK)
            fail();
    }

    void add(const RootEntry& entry, const std::string& bytes) {
        Entry header(archive_entry_new());
        archive_entry_set_pathname_utf8(header.get(), entry.name.c_str());
        archive_entry_set_filetype(header.get(), entry.folder ? AE_IFDIR : AE_IFREG);
        // Tar puts the size in the header ahead of the data, so it must be known here; a folder
        // comes with empty bytes and size 0.
        archive_entry_set_size(header.get(), static_cast<la_int64_t>(bytes.size()));
        // A file kept from other users (the round's key) stays so.
        struct stat status {};
        bool known = ::stat(entry.host.c_str(), &status) == 0;
        archive_entry_set_perm(header.get(), known ? status.st_mode & 0777 : (entry.folder ? 0755 : 0644));
        if (known) archive_entry_set_mtime(header.get(), status.st_mtime, 0);
        if (archive_write_header(writer_.get(), header.get()) != ARCHIVE_OK) fail();
        if (!bytes.empty() && archive_write_data(writer_.get(), bytes.data(), bytes.size()) < 0) fail();
    }

    void close() {
        // Closing writes the end of the archive and what gzip still holds back, so a full disk may
        // show only now. Left to the destructor, that error would be lost.
        if (archive_write_close(writer_.get()) != ARCHIVE_OK) fail();
    }

  private:
    [[noreturn]] void fail() {
        const char* reason = writer_ ? archive_error_string(writer_.get()) : nullptr;
        throw Refusal(at_file(file_.string(), std::string("Die Sicherung lässt sich nicht schreiben (") +
                                                  (reason ? reason : std::strerror(errno)) + ")."));
    }

    Writer writer_;
    fs::path file_;
};

// The archive, written to a file beside its name and put in its place once whole.
ContentsCount write_archive(const RootListing& listing, const fs::path& file) {
    // The same folder means the same file system, where rename replaces the target in one step.
    fs::path part = file;
    part += ".part";
    // The archive holds every student's name and the round's key: for its owner alone.
    int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        throw Refusal(at_file(file.string(),
                              std::string("Die Sicherung lässt sich nicht anlegen (") + std::strerror(errno) + ")."));
    ContentsCount contents;
    try {
        ArchiveOut out(fd, file);
        std::uint64_t whole = 0;
        for (const RootEntry& entry : listing.entries) {
            std::string bytes = entry.folder ? std::string() : file_bytes(entry);
            // Both limits are those of restoring, checked before the entry is added: an archive
            // that could not be restored must not come into being.
            if (bytes.size() > largest_member(entry.name))
                throw Refusal(at_file(entry.name, "Die Datei ist größer, als eine Wiederherstellung annimmt (" +
                                                      size_text(largest_member(entry.name)) + ")."));
            whole += archived_size(bytes.size());
            if (whole > kLargestArchive)
                throw Refusal("Der Laufwerksordner ist größer, als eine Wiederherstellung annimmt (" +
                              size_text(kLargestArchive) + ").");
            out.add(entry, bytes);
            // Counted from the bytes just archived, so the report fits the archive even if the
            // file changes meanwhile.
            if (!entry.folder) contents.add_file(entry.name, bytes.size(), bytes);
        }
        // Must come before fsync, since it sends the last compressed blocks to the descriptor. The
        // sync in turn comes before the rename, so that the final name does not appear ahead of
        // the data.
        out.close();
        if (::fsync(fd) != 0)
            throw Refusal(at_file(file.string(), std::string("Die Sicherung lässt sich nicht schreiben (") +
                                                     std::strerror(errno) + ")."));
        ::close(fd);
        // If rename fails, the handler below must not close this number again.
        fd = -1;
        if (::rename(part.c_str(), file.c_str()) != 0)
            throw Refusal(at_file(
                file.string(), std::string("Die Sicherung lässt sich nicht ablegen (") + std::strerror(errno) + ")."));
    } catch (...) {
        // The exception has already destroyed out on its way here, so the writer no longer uses
        // the descriptor.
        if (fd >= 0) ::close(fd);
        ::unlink(part.c_str());
        throw;
    }
    return contents;
}

// Compares whole path components, so /a/bc is not within /a/b; a folder is within itself.
bool within(const fs::path& inner, const fs::path& outer) {
    auto mismatch = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return mismatch.first == outer.end();
}

// An archive inside what it saves would go into every later backup, each
// holding all the ones before it.
void refuse_archive_inside(const fs::path& root, const fs::path& file) {
    std::error_code ec;
    // Made absolute first, because a bare file name has an empty parent path.
    fs::path folder = fs::weakly_canonical(fs::absolute(file).parent_path(), ec);
    std::vector<fs::path> saved{fs::canonical(root, ec)};
    // canonical follows links, so a drive folder that is a link counts with the place it really
    // leads to.
    for (const RootEntry& drive : drive_folders(root))
        if (drive.name.find('/') == std::string::npos) saved.push_back(fs::canonical(drive.host, ec));
    // A path that could not be resolved is empty and is skipped: with no component to differ, it
    // would seem to contain every folder.
    for (const fs::path& inside : saved)
        if (!inside.empty() && within(folder, inside))
            throw Refusal(at_file(file.string(),
                                  "Die Sicherung kann nicht im Laufwerksordner liegen, den sie "
                                  "sichert; bitte einen Ordner außerhalb nennen."));
}

}  // namespace

void back_up(const fs::path& root, const BackupOptions& options, Clock& clock, FaultSwitch& faults, std::ostream& out,
             std::ostream& err) {
    if (!root_has_contents(root)) throw Refusal("Im Laufwerksordner " + root.string() + " gibt es nichts zu sichern.");
    HeldRoot held(root, HeldRoot::RoundFolders::Read);
    Drives drives(root, faults);
    drives.provision();
    try {
        // Has to come before list_root, so that the listing shows the files as the finished steps
        // leave them.
        held.finish_interrupted_steps(faults);
    } catch (const DosError& error) {
        throw Refusal("Ein unterbrochener Schritt lässt sich nicht abschließen: " + dos_error_text(error));
    }
    RootListing listing = list_root(root, options.with_lists);
    // Entries passed over are only reported; the backup goes on without them.
    for (const std::string& name : listing.passed_over)
        err << "selvatrix-tool: " << name << " ist nicht gesichert: eine Verknüpfung oder keine gewöhnliche Datei.\n";
    fs::path file = options.file.value_or(default_file(clock));
    // Checked before write_archive creates its .part file, so a refused target leaves nothing
    // behind.
    refuse_archive_inside(root, file);
    ContentsCount contents = write_archive(listing, file);
    // The archive is in place by now, so a failed size query must not throw.
    std::error_code ec;
    out << "Laufwerkswurzel " << root.string() << "\n"
        << "Gesichert: " << contents.text() << " in " << file.string() << " (" << size_text(fs::file_size(file, ec))
        << ").\n";
}
