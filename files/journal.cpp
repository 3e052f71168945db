/*
 * Turns a set of file changes into one checksummed byte string and back, writes such a set into a
 * folder, and deals with a journal found on opening. encode and decode mirror each other field by
 * field, and decode returns changes only after each name, offset and length has passed the bounds
 * of the file set. apply reads the old content of the files before its first write, so that a
 * failure can be answered by writing a second, undoing set. recover joins these steps and removes
 * the journal only after apply has returned.
 */
#include "files/journal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace journal {

namespace {

constexpr std::string_view kMagic = "SXJOURNAL1";
constexpr std::string_view kEndMarker = "END.";

// Lowest byte first, eight bytes whatever the value: 258 becomes 02 01 and six zero bytes.
void put_number(std::string& out, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

void put_text(std::string& out, std::string_view text) {
    put_number(out, text.size());
    out += text;
}

// Takes fields off the front of rest. A read that runs short clears ok, which is not set again, so
// a caller may make several reads and test ok once afterwards.
struct Reader {
    std::string_view rest;
    bool ok = true;

    std::uint64_t number() {
        if (rest.size() < 8) {
            ok = false;
            return 0;
        }
        std::uint64_t value = 0;
        // char may be signed: without the step through unsigned char a byte such as 0xF0 would
        // widen with its upper bits set and spoil the bytes above it.
        for (int i = 0; i < 8; ++i) value |= static_cast<std::uint64_t>(static_cast<unsigned char>(rest[i])) << (8 * i);
        rest.remove_prefix(8);
        return value;
    }
    std::string text() {
        std::uint64_t length = number();
        if (!ok || length > rest.size()) {
            ok = false;
            return {};
        }
        std::string value(rest.substr(0, length));
        rest.remove_prefix(length);
        return value;
    }
};

// A host name is a file of the set when it is one of its names in any case:
// no other name, no folder, no "." or "..", nothing with a slash.
const DataFileBound* bound_of(DataFileSet files, const std::string& name) {
    // Only the journal's name is put in upper case; the names of the set are compared as they
    // stand and so must be in upper case already.
    Text upper = upper_ascii(Text::from_bytes(name));
    for (const DataFileBound& file : files)
        if (upper == Text::from_bytes(file.name)) return &file;
    return nullptr;
}

bool named_before(const std::vector<FileChange>& changes, const std::string& name) {
    Text upper = upper_ascii(Text::from_bytes(name));
    for (const FileChange& change : changes)
        if (upper_ascii(Text::from_bytes(change.name)) == upper) return true;
    return false;
}

// Puts no separator between the two, so dos_folder has to end in its own backslash.
std::string dos_name(const Text& dos_folder, const std::string& name) {
    return dos_folder.bytes() + name;
}

// The temporary file of a whole-file write is the file's name with ".NEW":
// two dots, which no DOS name has, so no file of the user's matches.
bool is_leftover(const std::string& name) {
    // KURSE.DAT.NEW has its first dot at 5, before the closing .NEW at 9, and is a leftover; in
    // KURSE.NEW both are at 5, so it stays.
    auto first_dot = name.find('.');
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".NEW") == 0 && first_dot < name.size() - 4;
}

void remove_leftovers(FaultSwitch& faults, const OpenFolder& folder, const Text& dos_folder) {
    // closedir closes the descriptor it was given, so the listing gets a copy and the folder's own
    // stays open.
    int fd = ::dup(folder.fd());
    if (fd < 0) return;
    DIR* listing = ::fdopendir(fd);
    if (!listing) {
        ::close(fd);
        return;
    }
    ::rewinddir(listing);  // the copy shares its position with the folder's descriptor
    // Names are gathered first and removed after the listing is closed, since removing entries
    // during readdir may disturb what it still returns.
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(listing)) {
        struct stat status {};
        if (is_leftover(entry->d_name) && ::fstatat(folder.fd(), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode))
            leftovers.emplace_back(entry->d_name);
    }
    ::closedir(listing);
    for (const std::string& name : leftovers) disk::remove(faults, folder, name, dos_name(dos_folder, name));
}

// Each name as the folder spells it (a journal in another case would make a
// second file beside the real one), a regular file or none yet.
bool only_files_or_missing(const OpenFolder& folder, const std::vector<FileChange>& changes) {
    for (const FileChange& change : changes) {
        if (disk::host_name(folder, Text::from_bytes(change.name)) != change.name) return false;
        struct stat status {};
        if (::fstatat(folder.fd(), change.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(status.st_mode))
            return false;
    }
    return true;
}

}  // namespace

std::uint64_t checksum(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Writes the magic, the number of changes, then per change its name, removed flag, new length and
// ranges, and last the end marker and checksum. The checksum covers all bytes before it. No
// changes at all give 10 + 8 + 4 + 8 = 30 bytes.
std::string encode(const std::vector<FileChange>& changes) {
    std::string out(kMagic);
    put_number(out, changes.size());
    for (const FileChange& change : changes) {
        put_text(out, change.name);
        put_number(out, change.removed ? 1 : 0);
        put_number(out, change.size);
        put_number(out, change.ranges.size());
        for (const Range& range : change.ranges) {
            put_number(out, range.offset);
            put_text(out, range.bytes);
        }
    }
    out += kEndMarker;
    put_number(out, checksum(out));
    return out;
}

std::uint64_t largest_journal(DataFileSet files) {
    // Per file: its name and four numbers, then its ranges: at worst one per
    // record of four bytes, each with two numbers of eight bytes.
    std::uint64_t most = kMagic.size() + kEndMarker.size() + 16;
    // A four-byte range takes 4 + 16 = 20 bytes, hence the factor 5: a file of 1000 bytes in 250
    // such ranges needs 5000. Cutting changes into smaller ranges could push a journal past this
    // limit, and recover would then drop it.
    for (const DataFileBound& file : files) most += 40 + file.name.size() + 5 * file.most_bytes;
    return most;
}

std::optional<std::vector<FileChange>> decode(std::string_view bytes, DataFileSet files) {
    // The length test comes first because the subtractions below would wrap around on shorter
    // input.
    if (bytes.size() < kMagic.size() + kEndMarker.size() + 8 || bytes.substr(0, kMagic.size()) != kMagic)
        return std::nullopt;
    std::string_view body = bytes.substr(0, bytes.size() - 8);
    Reader sum{bytes.substr(body.size())};
    // Marker and checksum are tested before any field is parsed, so a journal cut short is turned
    // away here.
    if (body.substr(body.size() - kEndMarker.size()) != kEndMarker || sum.number() != checksum(body))
        return std::nullopt;
    Reader in{body.substr(kMagic.size(), body.size() - kMagic.size() - kEndMarker.size())};
    std::vector<FileChange> changes;
    std::uint64_t count = in.number();
    // A name may come only once, so there can be no more changes than files in the set.
    if (count > files.size()) return std::nullopt;
    for (std::uint64_t i = 0; in.ok && i < count; ++i) {
        FileChange change;
        change.name = in.text();
        const DataFileBound* bound = bound_of(files, change.name);
        if (!bound || named_before(changes, change.name)) return std::nullopt;
        change.removed = in.number() != 0;
        change.size = in.number();
        if (change.size > bound->most_bytes) return std::nullopt;
        std::uint64_t ranges = in.number();
        if (ranges > bound->most_bytes) return std::nullopt;
        for (std::uint64_t r = 0; in.ok && r < ranges; ++r) {
            Range range;
            range.offset = in.number();
            range.bytes = in.text();
            // Compared by subtraction, because offset plus length could overflow. With a bound of
            // 1000 and offset 990, 10 bytes pass and 11 do not.
            if (range.offset > bound->most_bytes || range.bytes.size() > bound->most_bytes - range.offset)
                return std::nullopt;
            change.ranges.push_back(std::move(range));
        }
        changes.push_back(std::move(change));
    }
    // Bytes left over after the last change also make the journal invalid.
    if (!in.ok || !in.rest.empty()) return std::nullopt;
    return changes;
}

namespace {

// What a file held before a journal touched it.
struct Before {
    std::string name;
    bool existed = false;
    std::string bytes;
};

// Holds the full old content of the files in memory, in the order of the changes; undoing pairs
// the two lists by index.
std::vector<Before> before_state(const OpenFolder& folder, const Text& dos_folder,
                                 const std::vector<FileChange>& changes) {
    std::vector<Before> before;
    for (const FileChange& change : changes) {
        Before file;
        file.name = change.name;
        file.existed = disk::read_file(folder, change.name, file.bytes, dos_name(dos_folder, change.name));
        before.push_back(std::move(file));
    }
    return before;
}

// Offsets and lengths are absolute, not relative to the file's present state, which is what lets a
// set be written again after an interruption. The length is set after the ranges, then the file is
// flushed.
void write_changes(FaultSwitch& faults, const OpenFolder& folder, const Text& dos_folder,
                   const std::vector<FileChange>& changes) {
    for (const FileChange& change : changes) {
        std::string what = dos_name(dos_folder, change.name);
        faults.check(FileOp::Write, what);
        if (change.removed) {
            disk::remove(faults, folder, change.name, what);
            continue;
        }
        disk::File file(disk::open_for_writing(folder, change.name, false, what));
        for (const Range& range : change.ranges)
            disk::write_at(faults, file.fd(), range.bytes, static_cast<off_t>(range.offset), what);
        disk::truncate_to(faults, file.fd(), static_cast<off_t>(change.size), what);
        disk::flush(faults, file.fd(), what);
    }
    // The names of created and removed files belong to the folder, so it needs a flush of its own.
    disk::flush(faults, folder.fd(), dos_folder.bytes());
}

// What puts back the bytes the changes reached, and each file's length.
std::vector<FileChange> undoing(const std::vector<Before>& before, const std::vector<FileChange>& changes) {
    std::vector<FileChange> undo;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const Before& file = before[i];
        FileChange back{file.name, !file.existed, file.bytes.size(), {}};
        if (changes[i].removed && file.existed) back.ranges.push_back({0, file.bytes});
        // Only old bytes go back: for a file of 100 bytes and a range of 20 at offset 90, substr
        // yields the last 10. A range starting at or after the old end needs none, as setting the
        // old length cuts it off.
        for (const Range& range : changes[i].ranges)
            if (range.offset < file.bytes.size())
                back.ranges.push_back({range.offset, file.bytes.substr(range.offset, range.bytes.size())});
        undo.push_back(std::move(back));
    }
    return undo;
}

}  // namespace

void apply(FaultSwitch& faults, const OpenFolder& folder, const Text& dos_folder,
           const std::vector<FileChange>& changes) {
    // Outside the try, since nothing is written yet and a failure here needs no undoing.
    std::vector<Before> before = before_state(folder, dos_folder, changes);
    try {
        write_changes(faults, folder, dos_folder, changes);
    } catch (const DosError& error) {
        // Never half: what was written goes back.
        try {
            write_changes(faults, folder, dos_folder, undoing(before, changes));
        } catch (const DosError&) {
            // Carries the number and text of the first failure, not of the failed undoing.
            throw PartWay(error.number, error.what());
        }
        throw;
    }
}

Recovery recover(FaultSwitch& faults, const OpenFolder& folder, const Text& dos_folder, DataFileSet files) {
    std::string name(kFileName);
    std::string what = dos_name(dos_folder, name);
    Recovery found = Recovery::Nothing;
    struct stat status {};
    if (::fstatat(folder.fd(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
        std::string bytes;
        std::optional<std::vector<FileChange>> changes;
        // The size is tested before reading, so an oversized file under this name is not loaded
        // into memory.
        bool readable = S_ISREG(status.st_mode) && static_cast<std::uint64_t>(status.st_size) <= largest_journal(files);
        if (readable && disk::read_file(folder, name, bytes, what, largest_journal(files)))
            changes = decode(bytes, files);
        // A file that became a link, a FIFO or a folder is never written through.
        if (changes && !only_files_or_missing(folder, *changes)) changes.reset();
        // If this throws, the removal below is not reached and the journal stays for the next
        // opening.
        if (changes) apply(faults, folder, dos_folder, *changes);
        found = changes ? Recovery::Finished : Recovery::Dropped;
        disk::remove(faults, folder, name, what);
        // Makes the removal last: a journal that came back after a crash would be applied over
        // later changes.
        disk::flush(faults, folder.fd(), dos_folder.bytes());
    }
    remove_leftovers(faults, folder, dos_folder);
    return found;
}

std::string dropped_line(const Text& dos_folder) {
    return "Ein unvollständiger oder fremder Änderungsschritt (" + cp437::to_utf8(dos_folder) + std::string(kFileName) +
           ") wurde verworfen; die Daten sind wie vor diesem Schritt.";
}

}  // namespace journal
