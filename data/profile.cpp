#include "data/profile.h"

void apply_grade_rule(int& lowest_grade, int& highest_grade) {
    bool valid = lowest_grade >= 1 && lowest_grade <= 13 && highest_grade >= 1 && highest_grade <= 13 &&
                 lowest_grade <= highest_grade;
    if (!valid) {
        lowest_grade = kDefaultLowestGrade;
        highest_grade = kDefaultHighestGrade;
    }
}

namespace {
std::string header_item(const std::string& header) {
    bool needs_quotes = header.find(',') != std::string::npos || (!header.empty() && header.front() == '"');
    if (!needs_quotes) return header;
    std::string quoted = header;
    for (char& ch : quoted)
        if (ch == '"') ch = '\'';
    return "\"" + quoted + "\"";
}
}  // namespace

std::string profile_file_text(const Profile& profile) {
    return profile.data_path + "\r\n" + header_item(profile.header_line) + "\r\n " +
           std::to_string(profile.lowest_grade) + " \r\n " + std::to_string(profile.highest_grade) + " \r\n";
}
