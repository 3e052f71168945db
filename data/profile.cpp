#include "data/profile.h"

#include "files/text_file.h"

void apply_grade_rule(int& lowest_grade, int& highest_grade) {
    bool valid = lowest_grade >= 1 && lowest_grade <= 13 && highest_grade >= 1 && highest_grade <= 13 &&
                 lowest_grade <= highest_grade;
    if (!valid) {
        lowest_grade = kDefaultLowestGrade;
        highest_grade = kDefaultHighestGrade;
    }
}

Text data_path_as_read(Text text) {
    if (!text.empty() && text.back() != '\\') text += '\\';
    return text;
}

namespace {
// A line that would not read back whole as a plain item is written quoted,
// each quote inside doubled; every other line is written unchanged.
Text profile_item(const Text& text) {
    bool needs_quotes = text.find_first_of(",\"\r\n"_cp) != Text::npos ||
                        (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    return needs_quotes ? Text::from_bytes(quoted_item(text)) : text;  // quoting keeps the bytes
}
}  // namespace

Text profile_file_text(const Profile& profile) {
    return profile_item(profile.data_path) + "\r\n"_cp + profile_item(profile.header_line) + "\r\n "_cp +
           decimal(profile.lowest_grade) + " \r\n "_cp + decimal(profile.highest_grade) + " \r\n"_cp;
}
