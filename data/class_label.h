#pragma once
// What a class label says: whether it shows its grade, and which grade.
#include <string_view>

#include "text/cp437.h"

// A label must show its grade: its first or its last character is a digit 1 to 9.
bool class_label_accepted(const Text& label);

// The grade a class label shows, from the class field as stored: its leading
// number, else 10 + a last digit 1 to 3 ("MSS 11"), kept within the
// profile's lowest and highest grade.
int student_grade(const Text& class_field, int lowest_grade, int highest_grade);
