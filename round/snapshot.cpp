/*
 * Turns a Snapshot into the text of RUNDE.TXT and back, and looks up projects and students by
 * number. Each line is a kind and its fields, split at tabs; field_text and text_of_field convert
 * the texts in them. The splitting functions return views into the caller's bytes, which must
 * outlive them, while parse_snapshot copies what it keeps. LineReader carries the current line
 * number, so that a bad value anywhere in a line names its place. The log's reader splits its
 * lines with fields_of too.
 */
#include "round/snapshot.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "round/round_time.h"

namespace {

constexpr std::string_view kSnapshotFirstLine = "selvatrix-wahlrunde 1";

// 3 and 7 become "3,7"; an empty list becomes an empty field, which LineReader::numbers reads back
// as an empty list.
std::string numbers_text(const std::vector<int>& numbers) {
    std::string text;
    for (int number : numbers) text += (text.empty() ? "" : ",") + std::to_string(number);
    return text;
}

// parse_snapshot raises line_number before it looks at a line, so the count in messages starts at
// 1.
struct LineReader {
    int line_number = 0;

    [[noreturn]] void fail() const {
        throw std::runtime_error("RUNDE.TXT, Zeile " + std::to_string(line_number) + ": unlesbar");
    }
    // Takes the field whole or fails: empty, negative, overflowing or with other characters after
    // the digits.
    int number(std::string_view field) const {
        int value = 0;
        auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
        if (error != std::errc() || end != field.data() + field.size() || value < 0) fail();
        return value;
    }
    std::vector<int> numbers(std::string_view field) const {
        std::vector<int> values;
        while (!field.empty()) {
            std::size_t comma = field.find(',');
            // Without a comma the rest of the field is the number. An empty place, as in "3,,7",
            // fails in number.
            values.push_back(number(field.substr(0, comma)));
            field = comma == std::string_view::npos ? std::string_view() : field.substr(comma + 1);
        }
        return values;
    }
    DateTime deadline(std::string_view field) const {
        std::optional<DateTime> at = parse_deadline(field);
        if (!at) fail();
        return *at;
    }
};

}  // namespace

Text RoundStudent::name() const {
    return trim_right(first_name) + " "_cp + trim_right(surname);
}

Text RoundStudent::class_label() const {
    return trim_left(trim_right(class_field));
}

// Searches one by one, since reading does not check the order of the projects. The pointer leads
// into the vector and holds only as long as that is unchanged.
const RoundProject* Snapshot::project(int number) const {
    auto found =
        std::find_if(projects.begin(), projects.end(), [&](const RoundProject& p) { return p.number == number; });
    return found == projects.end() ? nullptr : &*found;
}

const RoundStudent* Snapshot::student(int number) const {
    // The binary search needs the students in ascending order, which parse_snapshot enforces. It
    // lands on the first number not below the wanted one: with 3 and 7 stored, asking for 5 finds
    // 7, so the number is compared again.
    auto found = std::lower_bound(students.begin(), students.end(), number,
                                  [](const RoundStudent& s, int n) { return s.number < n; });
    return found == students.end() || found->number != number ? nullptr : &*found;
}

// '%' must be escaped as well as NUL, or a stored text "%00" would come back as a NUL. It is
// written "%2500" and read back as "%00".
std::string field_text(const Text& text) {
    std::string field;
    for (char ch : text) {
        if (ch == '\0')
            field += "%00";
        else if (ch == '%')
            field += "%25";
        else
            field += cp437::encode_utf8(cp437::to_unicode(static_cast<unsigned char>(ch)));
    }
    return field;
}

Text text_of_field(std::string_view field) {
    Text text;
    for (std::size_t at = 0; at < field.size();) {
        // A '%' that begins neither escape is taken as an ordinary character.
        if (field.substr(at, 3) == "%00" || field.substr(at, 3) == "%25") {
            // The third character tells the two escapes apart: '0' for "%00", '5' for "%25".
            text += field[at + 2] == '0' ? '\0' : '%';
            at += 3;
            continue;
        }
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so "ü" (C3 BC) is converted as
        // one piece of two bytes.
        std::size_t end = at + 1;
        while (end < field.size() && (static_cast<unsigned char>(field[end]) & 0xC0) == 0x80) ++end;
        text += cp437::from_utf8(field.substr(at, end - at));
        at = end;
    }
    return text;
}

// Gives at least one field, even for an empty line, so callers may read the first without a test.
// An empty field after the last tab counts: "hinweis" and a tab make two fields, which is how an
// empty setting keeps its place.
std::vector<std::string_view> fields_of(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        std::size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return fields;
        line = line.substr(tab + 1);
    }
}

// A line end closes a line and does not start another: "a\nb\n" gives two lines. An empty line in
// the middle is kept.
std::vector<std::string_view> lines_of(std::string_view bytes) {
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        std::size_t end = bytes.find('\n');
        lines.push_back(bytes.substr(0, end));
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    }
    return lines;
}

// Students are written in the order they stand; unless their numbers ascend without duplicates,
// parse_snapshot refuses the text.
std::string snapshot_file_text(const Snapshot& s) {
    std::string text = std::string(kSnapshotFirstLine) + "\n";
    text += "datenpfad\t" + field_text(s.data_path) + "\n";
    text += "kopfzeile\t" + field_text(s.header_line) + "\n";
    text += "hinweis\t" + field_text(s.hint_line) + "\n";
    text += "adresse\t" + s.address + "\n";
    // Without this line the reader keeps the default, false.
    if (s.https) text += "https\tja\n";
    text += "geoeffnet\t" + deadline_text(s.opened) + "\n";
    text += "wahlschluss\t" + deadline_text(s.deadline) + "\n";
    text += std::string("gleiche\t") + (s.same_allowed ? "ja" : "nein") + "\n";
    text += "projektzahl\t" + std::to_string(s.project_count) + "\n";
    text += "reserviert\t" + numbers_text(s.reserved) + "\n";
    text += "maximum0\t" + numbers_text(s.closed) + "\n";
    for (const RoundProject& p : s.projects)
        text += "projekt\t" + std::to_string(p.number) + "\t" + field_text(p.topic) + "\t" + field_text(p.leader) +
                "\t" + std::to_string(p.lowest_grade) + "\t" + std::to_string(p.highest_grade) + "\t" +
                std::to_string(p.minimum) + "\t" + std::to_string(p.maximum) + "\n";
    for (const RoundStudent& st : s.students)
        text += "schueler\t" + std::to_string(st.number) + "\t" + field_text(st.surname) + "\t" +
                field_text(st.first_name) + "\t" + field_text(st.class_field) + "\t" + std::to_string(st.grade) + "\t" +
                std::to_string(st.at_opening.first) + "\t" + std::to_string(st.at_opening.second) + "\t" +
                std::to_string(st.at_opening.third) + "\n";
    return text;
}

// After the first line the kinds may come in any order. A setting given twice keeps its last
// value, and one left out keeps the default from Snapshot.
Snapshot parse_snapshot(std::string_view bytes) {
    Snapshot s;
    LineReader reader;
    bool first = true;
    for (std::string_view line : lines_of(bytes)) {
        ++reader.line_number;
        if (first) {
            if (line != kSnapshotFirstLine) reader.fail();
            first = false;
            continue;
        }
        std::vector<std::string_view> f = fields_of(line);
        std::string_view kind = f[0];
        // A "projekt" line with another number of fields falls through to a failure: seven fields
        // stop at the test for two, and two fields match no setting below. The same goes for
        // "schueler".
        if (kind == "projekt" && f.size() == 8) {
            s.projects.push_back({.number = reader.number(f[1]),
                                  .topic = text_of_field(f[2]),
                                  .leader = text_of_field(f[3]),
                                  .lowest_grade = reader.number(f[4]),
                                  .highest_grade = reader.number(f[5]),
                                  .minimum = reader.number(f[6]),
                                  .maximum = reader.number(f[7])});
        } else if (kind == "schueler" && f.size() == 9) {
            s.students.push_back({.number = reader.number(f[1]),
                                  .surname = text_of_field(f[2]),
                                  .first_name = text_of_field(f[3]),
                                  .class_field = text_of_field(f[4]),
                                  .grade = reader.number(f[5]),
                                  .at_opening = {reader.number(f[6]), reader.number(f[7]), reader.number(f[8])}});
            // Equal numbers fail too, so a number stands for one student and the binary search in
            // student() can rely on the order.
            if (s.students.size() > 1 && s.students[s.students.size() - 2].number >= s.students.back().number)
                reader.fail();
        } else if (f.size() != 2) {
            reader.fail();
        } else if (kind == "datenpfad") {
            s.data_path = text_of_field(f[1]);
        } else if (kind == "kopfzeile") {
            s.header_line = text_of_field(f[1]);
        } else if (kind == "hinweis") {
            s.hint_line = text_of_field(f[1]);
        } else if (kind == "adresse") {
            s.address = std::string(f[1]);
        } else if (kind == "https") {
            s.https = f[1] == "ja";
        } else if (kind == "geoeffnet") {
            s.opened = reader.deadline(f[1]);
        } else if (kind == "wahlschluss") {
            s.deadline = reader.deadline(f[1]);
        } else if (kind == "gleiche") {
            s.same_allowed = f[1] == "ja";
        } else if (kind == "projektzahl") {
            s.project_count = reader.number(f[1]);
        } else if (kind == "reserviert") {
            s.reserved = reader.numbers(f[1]);
        } else if (kind == "maximum0") {
            s.closed = reader.numbers(f[1]);
        } else {
            // An unknown kind is an error rather than skipped, so a misspelt setting cannot
            // silently become a default.
            reader.fail();
        }
    }
    // An empty file has no lines, so the loop never tested the first one.
    if (first) reader.fail();
    return s;
}
