#pragma once
// A:\PROFIL.DAT: data path, list header line, lowest and highest grade, one
// CR LF line each.
#include <string>

#include "files/text_file.h"
#include "text/cp437.h"

inline const Text kProfilePath = "A:\\PROFIL.DAT"_cp;
inline constexpr int kDefaultLowestGrade = 5;
inline constexpr int kDefaultHighestGrade = 13;

struct Profile {
    Text data_path;
    Text header_line;
    int lowest_grade = kDefaultLowestGrade;
    int highest_grade = kDefaultHighestGrade;
};

// Grades outside 1 to 13, or a lowest grade above the highest, read as 5 and 13.
void apply_grade_rule(int& lowest_grade, int& highest_grade);

// A data path as read: a missing final backslash is added, since the file
// names are appended to it directly.
Text data_path_as_read(Text text);

// How every program reads PROFIL.DAT: item by item in file order, each by
// the rule of its setting. Past the end an item throws DosError 62; what a
// missing item means is the caller's.
class ProfileReader {
  public:
    explicit ProfileReader(TextInput input) : input_(std::move(input)) {}
    bool at_end() const { return input_.at_end(); }
    Text data_path() { return data_path_as_read(input_.read_item()); }
    Text header_line() { return input_.read_item(); }
    int grade() { return static_cast<int>(numeric_value(input_.read_item())); }

  private:
    TextInput input_;
};

// The file's bytes. A line that holds a comma, a double quote, a CR or an LF,
// or begins or ends with a blank, is written quoted, its quotes doubled, so
// that it reads back whole.
Text profile_file_text(const Profile& profile);
