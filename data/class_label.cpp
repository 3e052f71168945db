/*
 * Checks whether a class label shows a grade at either end, and turns a stored label into a grade
 * within given limits.
 */
#include "data/class_label.h"

#include <string>

#include "text/cp437.h"

namespace {
bool grade_digit(char ch) {
    return ch >= '1' && ch <= '9';
}
}  // namespace

bool class_label_accepted(const Text& label) {
    Text text = trim_left(label);
    // A blank label is accepted too; testing for it first keeps front and back off an empty text.
    return text.empty() || grade_digit(text.front()) || grade_digit(text.back());
}

int student_grade(const Text& class_field, int lowest_grade, int highest_grade) {
    long grade = numeric_value(class_field);
    if (grade == 0 && !class_field.empty()) {
        long last = numeric_value(class_field.substr(class_field.size() - 1));
        if (last > 0 && last < 4) grade = 10 + last;
    }
    if (grade < lowest_grade) return lowest_grade;
    if (grade > highest_grade) return highest_grade;
    return static_cast<int>(grade);
}
