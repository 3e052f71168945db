/*
 * Turns a drive root into a flat, sorted list of entries and sums up what a backup holds. The walk
 * sets a DOS path just on folders at or below a drive letter, and the two folder queries filter
 * the same listing by that mark, so locking, recovery and backup agree on what a drive folder is.
 * The count is fed one file at a time and put into words at the end.
 */
#include "tool/backup/root_contents.h"

#include <algorithm>
#include <cstdio>

#include "data/counters.h"
#include "tool/backup/member_rules.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrinterFolder = "LPT1";

bool is_drive_letter(const std::string& name) {
    return name.size() == 1 && name[0] >= 'A' && name[0] <= 'F';
}

std::vector<fs::path> sorted_entries(const fs::path& folder) {
    std::vector<fs::path> entries;
    std::error_code ec;
    // An error on opening or advancing ends the loop without an exception; the caller gets the
    // paths read so far, perhaps none. The sort then makes the order independent of the file
    // system's.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
    std::sort(entries.begin(), entries.end());
    return entries;
}

Text dos_folder(const std::string& name) {
    std::string dos = name.substr(0, 1) + ":\\";
    if (name.size() > 1) {
        // Skips the letter and its slash: "C/KURS90/ALT" leaves "KURS90/ALT" and becomes
        // "C:\KURS90\ALT\", while a bare "C" stays "C:\".
        std::string rest = name.substr(2);
        std::replace(rest.begin(), rest.end(), '/', '\\');
        dos += rest + "\\";
    }
    return cp437::from_utf8(dos);
}

// One recursive walk over a folder, adding to the caller's listing, which must outlive it.
// in_drive stays the same for the whole walk and decides whether its folders get a DOS path.
class Walk {
  public:
    Walk(RootListing& listing, bool in_drive) : listing_(listing), in_drive_(in_drive) {}

    // The folder and, below it, every folder and file; links are passed over.
    void folder(const std::string& name, const fs::path& host) {
        RootEntry entry{name, host, true, std::nullopt};
        if (in_drive_) entry.dos_path = dos_folder(name);
        listing_.entries.push_back(std::move(entry));
        for (const fs::path& inner : sorted_entries(host)) {
            std::string inner_name = name + "/" + inner.filename().string();
            std::error_code ec;
            // Looks at the link itself, not its target, so a link to a folder is never entered and
            // cannot lead the recursion in a circle.
            fs::file_status status = fs::symlink_status(inner, ec);
            if (fs::is_directory(status))
                folder(inner_name, inner);
            else if (fs::is_regular_file(status))
                listing_.entries.push_back({inner_name, inner, false, std::nullopt});
            else
                listing_.passed_over.push_back(inner_name);
        }
    }

  private:
    RootListing& listing_;
    bool in_drive_;
};

}  // namespace

bool root_has_contents(const fs::path& root) {
    std::error_code ec;
    // is_empty returns false on an error, so a folder that cannot be read counts as having
    // contents.
    return fs::is_directory(root, ec) && !fs::is_empty(root, ec);
}

RootListing list_root(const fs::path& root, bool with_lists) {
    RootListing listing;
    for (const fs::path& entry : sorted_entries(root)) {
        std::string name = entry.filename().string();
        std::error_code ec;
        fs::file_status own = fs::symlink_status(entry, ec);
        // Follows a link here, unlike `own`. A drive letter linking to a file or to nothing fails
        // this test and ends up among the passed-over names.
        if (is_drive_letter(name) && fs::is_directory(fs::status(entry, ec))) {
            Walk(listing, true).folder(name, entry);
        } else if (name == kPrinterFolder && fs::is_directory(own)) {
            // Without the lists the folder's own entry still goes in, so the folder is kept though
            // its files are not.
            if (with_lists)
                Walk(listing, false).folder(name, entry);
            else
                listing.entries.push_back({name, entry, true, std::nullopt});
        } else if (fs::is_directory(own)) {
            Walk(listing, false).folder(name, entry);
        } else if (fs::is_regular_file(own)) {
            listing.entries.push_back({name, entry, false, std::nullopt});
        } else {
            listing.passed_over.push_back(name);
        }
    }
    return listing;
}

std::vector<RootEntry> drive_folders(const fs::path& root) {
    std::vector<RootEntry> folders;
    for (RootEntry& entry : list_root(root, false).entries)
        if (entry.dos_path) folders.push_back(std::move(entry));
    return folders;
}

std::vector<RootEntry> other_folders(const fs::path& root) {
    std::vector<RootEntry> folders;
    // A slash in the name marks an entry further down; only the top folder itself is returned, not
    // those inside it.
    for (RootEntry& entry : list_root(root, false).entries)
        if (entry.folder && !entry.dos_path && entry.name.find('/') == std::string::npos &&
            entry.name != kPrinterFolder)
            folders.push_back(std::move(entry));
    return folders;
}

void ContentsCount::add_file(std::string_view name, std::uint64_t size, std::string_view counter_bytes) {
    ++files_;
    bytes_ += size;
    if (!is_data_file(name)) return;
    std::string folder(name.substr(0, name.rfind('/')));
    // A directory counts once, however many of its data files are added.
    if (std::find(directories_.begin(), directories_.end(), folder) == directories_.end())
        directories_.push_back(folder);
    // The number of students is in the second record, so two whole records must be there; a
    // shorter file adds none, and a negative number counts as 0.
    if (is_counter_file(name) && counter_bytes.size() >= 2 * kCounterRecordLength)
        students_ += std::max(0L, numeric_value(counter_bytes.substr(kCounterRecordLength, kCounterRecordLength)));
}

std::string ContentsCount::text() const {
    auto counted = [](long count, const char* one, const char* many) {
        return std::to_string(count) + " " + (count == 1 ? one : many);
    };
    return counted(static_cast<long>(directories_.size()), "Datenverzeichnis", "Datenverzeichnisse") + ", " +
           counted(students_, "Schüler", "Schüler") + ", " + counted(files_, "Datei", "Dateien") + ", " +
           size_text(bytes_);
}

std::string size_text(std::uint64_t bytes) {
    constexpr std::uint64_t kKilo = 1024, kMega = 1024 * 1024;
    auto one_decimal = [](std::uint64_t value, std::uint64_t unit, const char* name) {
        // Works in rounded tenths of the unit: 1536 bytes give 15 tenths, "1,5 KB". From 100
        // tenths on the decimal is dropped, so 35840 bytes give 350 tenths, "35 KB".
        std::uint64_t tenths = (value * 10 + unit / 2) / unit;
        std::string text = std::to_string(tenths / 10);
        if (tenths < 100) text += "," + std::to_string(tenths % 10);
        return text + " " + name;
    };
    if (bytes >= kMega) return one_decimal(bytes, kMega, "MB");
    if (bytes >= kKilo) return one_decimal(bytes, kKilo, "KB");
    return std::to_string(bytes) + " Bytes";
}
