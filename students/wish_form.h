#pragma once
// The form for one student's three wishes, with the grade check.
#include <string_view>
#include <vector>

#include "shell/selvatrix.h"

// The grade a class label shows, from the class field as stored: its leading
// number, else 10 + a last digit 1 to 3 ("MSS 11"), kept within the
// profile's lowest and highest grade.
int student_grade(std::string_view class_field, int lowest_grade, int highest_grade);

struct GradeRange {
    int lowest = 0, highest = 0;
};
// The admitted grades of projects 1 .. project count (index 0 unused).
using GradeTable = std::vector<GradeRange>;
GradeTable read_grade_table(Selvatrix& app, const RecordFile& projects);

// What one run of a mode holds for the wish form.
struct WishContext {
    RecordFile& counters;
    RecordFile& students;
    const GradeTable& grades;
};

// Edits the wishes of student `number` and writes them; Esc in the first
// wish leaves the student as it was.
void wish_form(Selvatrix& app, WishContext context, long number);
