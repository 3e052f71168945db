#pragma once
// What a wish round took from the data directory when it opened: the
// offered projects and the chosen students. The web server works from this
// alone and never opens a data file. Numbers are record numbers at opening;
// texts are code page 437 as the records hold them (cp437::to_utf8 for a page).
#include <string>
#include <string_view>
#include <vector>

#include "files/clock.h"
#include "text/cp437.h"

struct Wishes {
    int first = 0, second = 0, third = 0;
    int operator[](int choice) const { return choice == 1 ? first : choice == 2 ? second : third; }
    bool given() const { return first > 0; }
    friend bool operator==(const Wishes&, const Wishes&) = default;
};

struct RoundProject {
    int number = 0;
    Text topic, leader;  // without trailing blanks
    int lowest_grade = 0, highest_grade = 0, minimum = 0, maximum = 0;
};

struct RoundStudent {
    int number = 0;
    // The stored fields with their blanks: together they are the student's identity.
    Text surname, first_name, class_field;
    int grade = 0;  // as the wish form computes it from the class
    Wishes at_opening;

    Text identity() const { return surname + first_name + class_field; }
    // "Max Mustermann".
    Text name() const;
    // "7b", without the field's leading blanks.
    Text class_label() const;
};

struct Snapshot {
    Text data_path;                      // "C:\PW2026\"
    Text header_line;                    // the profile's list header line, for the round's lists
    Text hint_line;                      // the first line of the hint text, without trailing blanks
    std::string address;                 // where the server listens and the slips point: "192.168.1.5:8080"
    bool https = false;                  // the server speaks HTTPS with the school's certificate
    DateTime opened, deadline;           // the deadline at opening; the log may move it
    bool same_allowed = false;           // one project may be wished more than once
    int project_count = 0;               // projects of the data directory at opening
    std::vector<int> reserved;           // not offered online
    std::vector<int> closed;             // maximum 0
    std::vector<RoundProject> projects;  // the offered ones, by number
    std::vector<RoundStudent> students;  // by number

    // "https://192.168.1.5:8080/" or the same with http.
    std::string site() const { return (https ? "https://" : "http://") + address + "/"; }
    // Null when it is not offered / not in the round.
    const RoundProject* project(int number) const;
    const RoundStudent* student(int number) const;
};

std::string snapshot_file_text(const Snapshot& snapshot);
// Throws std::runtime_error naming the line when the file is not a snapshot.
Snapshot parse_snapshot(std::string_view bytes);

// The fields of the round's files: CP437 text as UTF-8, a tab or line end
// never inside one (NUL and '%' written as %00 and %25).
std::string field_text(const Text& text);
Text text_of_field(std::string_view field);
// The fields of a line split at its tabs.
std::vector<std::string_view> fields_of(std::string_view line);
// The lines of a file, without their line ends; a last line without one counts.
std::vector<std::string_view> lines_of(std::string_view bytes);
