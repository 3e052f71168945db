#pragma once
// The form for one student's three wishes, with the grade check.
#include <string_view>
#include <vector>

#include "data/class_label.h"
#include "shell/selvatrix.h"

struct GradeRange {
    int lowest = 0, highest = 0;
};
// The admitted grades of projects 1 .. project count (index 0 unused).
using GradeTable = std::vector<GradeRange>;
GradeTable read_grade_table(Selvatrix& app, const RecordView& projects);

// What one run of a mode holds for the wish form.
struct WishContext {
    DataChange& change;
    RecordFile& counters;
    RecordFile& students;
    const GradeTable& grades;
};

// Edits the wishes of student `number`, read already as `student`, and
// writes them; Esc in the first wish leaves the student as it was.
void wish_form(Selvatrix& app, WishContext context, long number, StudentRecord student);
