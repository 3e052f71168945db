#pragma once
// A:\PROFIL.DAT: data path, list header line, lowest and highest grade, one
// CR LF line each.
#include <string>

inline constexpr std::string_view kProfilePath = "A:\\PROFIL.DAT";
inline constexpr int kDefaultLowestGrade = 5;
inline constexpr int kDefaultHighestGrade = 13;

struct Profile {
    std::string data_path;
    std::string header_line;
    int lowest_grade = kDefaultLowestGrade;
    int highest_grade = kDefaultHighestGrade;
};

// Grades outside 1 to 13, or a lowest grade above the highest, read as 5 and 13.
void apply_grade_rule(int& lowest_grade, int& highest_grade);

// A data path as read: a missing final backslash is added, since the file
// names are appended to it directly.
std::string data_path_as_read(std::string text);

// The file's bytes. A line that holds a comma or a double quote, or begins or
// ends with a blank, is written quoted, its quotes doubled, so that it reads
// back whole.
std::string profile_file_text(const Profile& profile);
