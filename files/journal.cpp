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

// FNV-1a over the bytes: enough to tell a journal cut short or half-written.
std::uint64_t checksum(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    return hash;
}

void put_number(std::string& out, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

void put_text(std::string& out, std::string_view text) {
    put_number(out, text.size());
    out += text;
}

struct Reader {
    std::string_view rest;
    bool ok = true;

    std::uint64_t number() {
        if (rest.size() < 8) {
            ok = false;
            return 0;
        }
        std::uint64_t value = 0;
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

std::string dos_name(const Text& dos_folder, const std::string& name) {
    return dos_folder.bytes() + name;
}

// The temporary file of a whole-file write is the file's name with ".NEW":
// two dots, which no DOS name has, so no file of the user's matches.
bool is_leftover(const std::string& name) {
    auto first_dot = name.find('.');
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".NEW") == 0 && first_dot < name.size() - 4;
}

void remove_leftovers(FaultSwitch& faults, const disk::Folder& folder, const Text& dos_folder) {
    int fd = ::dup(folder.fd());
    if (fd < 0) return;
    DIR* listing = ::fdopendir(fd);
    if (!listing) {
        ::close(fd);
        return;
    }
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

}  // namespace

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

std::optional<std::vector<FileChange>> decode(std::string_view bytes) {
    if (bytes.size() < kMagic.size() + kEndMarker.size() + 8 || bytes.substr(0, kMagic.size()) != kMagic)
        return std::nullopt;
    std::string_view body = bytes.substr(0, bytes.size() - 8);
    Reader sum{bytes.substr(body.size())};
    if (body.substr(body.size() - kEndMarker.size()) != kEndMarker || sum.number() != checksum(body))
        return std::nullopt;
    Reader in{body.substr(kMagic.size(), body.size() - kMagic.size() - kEndMarker.size())};
    std::vector<FileChange> changes;
    std::uint64_t count = in.number();
    for (std::uint64_t i = 0; in.ok && i < count; ++i) {
        FileChange change;
        change.name = in.text();
        change.removed = in.number() != 0;
        change.size = in.number();
        std::uint64_t ranges = in.number();
        for (std::uint64_t r = 0; in.ok && r < ranges; ++r) {
            Range range;
            range.offset = in.number();
            range.bytes = in.text();
            change.ranges.push_back(std::move(range));
        }
        changes.push_back(std::move(change));
    }
    if (!in.ok || !in.rest.empty()) return std::nullopt;
    return changes;
}

void apply(FaultSwitch& faults, const disk::Folder& folder, const Text& dos_folder,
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
    disk::flush(faults, folder.fd(), dos_folder.bytes());
}

void recover(FaultSwitch& faults, const disk::Folder& folder, const Text& dos_folder) {
    std::string name(kFileName);
    std::string what = dos_name(dos_folder, name);
    std::string bytes;
    if (disk::read_file(folder, name, bytes, what)) {
        if (auto changes = decode(bytes)) apply(faults, folder, dos_folder, *changes);
        disk::remove(faults, folder, name, what);
        disk::flush(faults, folder.fd(), dos_folder.bytes());
    }
    remove_leftovers(faults, folder, dos_folder);
}

}  // namespace journal
