/*
 * Keeps the undo history as two strings: an index with one text line per step, and the entries
 * those lines point into by offset and length. add_step reads the index, appends the encoded
 * entry, drops old steps and writes the index lines anew, so both strings must be stored together.
 * read_index and read_entry go the other way and give nothing as soon as a part does not fit.
 * file_step and as_left record and compare a file's state after a step, and apply_to puts a change
 * into an image.
 */
#include "files/step_history.h"

#include <charconv>
#include <cstdio>

namespace history {

namespace {

// "12;2027-01-03 12:31:05;SELVA-TRIX;0;4711;Neue Zuteilung\r\n": the name last,
// since it may hold any character but a line end.
std::string index_line(const Entry& entry) {
    char head[128];
    const DateTime& at = entry.step.at;
    std::snprintf(head, sizeof head, "%llu;%04d-%02d-%02d %02d:%02d:%02d;",
                  static_cast<unsigned long long>(entry.number), at.year, at.month, at.day, at.hour, at.minute,
                  at.second);
    return head + entry.step.program + ";" + std::to_string(entry.offset) + ";" + std::to_string(entry.length) + ";" +
           entry.step.name.bytes() + "\r\n";
}

// The next field up to ';', taken off the line.
std::string_view field(std::string_view& line) {
    // Without a ';' the whole rest is the field and the line becomes empty, so a missing field
    // reads as empty and fails the number check.
    auto end = line.find(';');
    std::string_view value = line.substr(0, end);
    line.remove_prefix(end == std::string_view::npos ? line.size() : end + 1);
    return value;
}

// The whole text must be the number: an empty field, "12a" or a value beyond 64 bits is refused.
bool number(std::string_view text, std::uint64_t& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// The length check pins the form "2027-01-03 12:31:05", 19 characters, which sscanf alone would
// not, as its widths are upper limits. The copy into a string gives sscanf the NUL end it needs.
bool date_time(std::string_view text, DateTime& at) {
    return text.size() == 19 && std::sscanf(std::string(text).c_str(), "%4d-%2d-%2d %2d:%2d:%2d", &at.year, &at.month,
                                            &at.day, &at.hour, &at.minute, &at.second) == 6;
}

Text cut_name(const Text& name) {
    Text cut = name;
    // A line end inside the name would split the index line, and read_index would then reject the
    // whole index.
    for (char& ch : cut)
        if (ch == '\r' || ch == '\n') ch = ' ';
    if (cut.size() > kLongestName) cut = cut.substr(0, kLongestName);
    return cut;
}

std::uint64_t entries_bytes(const std::vector<Entry>& entries) {
    std::uint64_t total = 0;
    for (const Entry& entry : entries) total += entry.length;
    return total;
}

// The layout is a line with the count, one line per file, then the journal's encoding of the
// changes in the same order; read_entry relies on that order.
std::string encode_entry(const std::vector<FileStep>& files) {
    std::string head;
    std::vector<journal::FileChange> backs;
    for (const FileStep& file : files) {
        head += file.back.name + ";" + (file.exists_after ? "1" : "0") + ";" + std::to_string(file.size_after) + ";" +
                std::to_string(file.checksum_after) + "\r\n";
        backs.push_back(file.back);
    }
    return std::to_string(files.size()) + "\r\n" + head + journal::encode(backs);
}

}  // namespace

std::vector<Entry> read_index(std::string_view bytes) {
    std::vector<Entry> entries;
    while (!bytes.empty()) {
        auto end = bytes.find("\r\n");
        if (end == std::string_view::npos) return {};
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end + 2);
        Entry entry;
        // The fields are taken off the line from left to right, and || keeps that order. What is
        // left after the length is the name, so a ';' in it does no harm.
        if (!number(field(line), entry.number) || !date_time(field(line), entry.step.at)) return {};
        entry.step.program = std::string(field(line));
        if (!number(field(line), entry.offset) || !number(field(line), entry.length)) return {};
        entry.step.name = Text::from_bytes(line);
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::optional<std::vector<FileStep>> read_entry(std::string_view entries, const Entry& entry, DataFileSet files) {
    // Compared by subtraction, since offset + length could overflow with numbers from a damaged
    // index.
    if (entry.offset > entries.size() || entry.length > entries.size() - entry.offset) return std::nullopt;
    std::string_view bytes = entries.substr(entry.offset, entry.length);
    // Takes one line off the front of bytes, so after the head lines bytes holds just the journal
    // part.
    auto line = [&]() -> std::optional<std::string_view> {
        auto end = bytes.find("\r\n");
        if (end == std::string_view::npos) return std::nullopt;
        std::string_view taken = bytes.substr(0, end);
        bytes.remove_prefix(end + 2);
        return taken;
    };
    std::uint64_t count = 0;
    auto first = line();
    // The count is bounded by the known files before it sizes the vector.
    if (!first || !number(*first, count) || count > files.size()) return std::nullopt;
    std::vector<FileStep> steps(count);
    for (FileStep& step : steps) {
        auto head = line();
        if (!head) return std::nullopt;
        std::string_view rest = *head;
        step.back.name = std::string(field(rest));
        std::string_view exists = field(rest);
        step.exists_after = exists == "1";
        if ((exists != "0" && exists != "1") || !number(field(rest), step.size_after) ||
            !number(field(rest), step.checksum_after))
            return std::nullopt;
    }
    auto backs = journal::decode(bytes, files);
    if (!backs || backs->size() != count) return std::nullopt;
    // The file names stand in both the head lines and the journal part; any difference rejects the
    // entry.
    for (std::size_t i = 0; i < count; ++i) {
        if ((*backs)[i].name != steps[i].back.name) return std::nullopt;
        steps[i].back = std::move((*backs)[i]);
    }
    return steps;
}

void add_step(std::string& index, std::string& entries, const Step& step, const std::vector<FileStep>& files) {
    std::vector<Entry> kept = read_index(index);
    // Without a readable index nothing points into the entries any more, so they are discarded and
    // numbering begins again at 1.
    if (kept.empty()) entries.clear();
    Entry added{.number = kept.empty() ? 1 : kept.back().number + 1,
                .step = {.name = cut_name(step.name), .program = step.program, .at = step.at},
                .offset = entries.size(),
                .length = 0};
    std::string bytes = encode_entry(files);
    added.length = bytes.size();
    entries += bytes;
    kept.push_back(std::move(added));
    std::uint64_t live = entries_bytes(kept);
    std::size_t drop = 0;
    // Drops from the oldest until both bounds hold, but the newest step stays even when it alone
    // exceeds kMostBytes. With 201 small steps, one goes.
    while (kept.size() - drop > 1 && (kept.size() - drop > kMostSteps || live > kMostBytes))
        live -= kept[drop++].length;
    kept.erase(kept.begin(), kept.begin() + static_cast<long>(drop));
    // What the dropped entries held goes once it is most of the file.
    if (entries.size() > 2 * live) {
        std::string compact;
        // Copies the live entries to the front, reading each old offset before replacing it. With
        // 9 MB live, a 19 MB string shrinks to 9 MB, while one of 17 MB is left alone and the
        // dropped bytes stay at its front.
        for (Entry& entry : kept) {
            compact.append(entries, entry.offset, entry.length);
            entry.offset = compact.size() - entry.length;
        }
        entries = std::move(compact);
    }
    index.clear();
    for (const Entry& entry : kept) index += index_line(entry);
}

// A file gone after the step gets size and checksum 0, which as_left does not look at.
FileStep file_step(journal::FileChange back, bool exists, std::string_view bytes) {
    return {.back = std::move(back),
            .exists_after = exists,
            .size_after = exists ? bytes.size() : 0,
            .checksum_after = exists ? journal::checksum(bytes) : 0};
}

bool as_left(const FileStep& file, bool exists, std::string_view bytes) {
    if (exists != file.exists_after) return false;
    // The size is compared first, so the checksum is computed just for files of the right length.
    return !exists || (bytes.size() == file.size_after && journal::checksum(bytes) == file.checksum_after);
}

void apply_to(const journal::FileChange& change, bool& exists, std::string& bytes) {
    if (change.removed) {
        exists = false;
        bytes.clear();
        return;
    }
    exists = true;
    // A range past the end extends the image: 4 bytes at offset 12 of a 10-byte file make it 16
    // bytes, with NUL at 10 and 11.
    for (const journal::Range& range : change.ranges) {
        if (bytes.size() < range.offset + range.bytes.size()) bytes.resize(range.offset + range.bytes.size(), '\0');
        bytes.replace(range.offset, range.bytes.size(), range.bytes);
    }
    // Comes after the ranges because they may leave the image longer or shorter than the size the
    // change names.
    bytes.resize(change.size, '\0');
}

}  // namespace history
