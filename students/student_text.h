#pragma once
// Texts made from a student record as stored.
#include <string>

#include "data/student_record.h"
#include "text/cp437.h"

// Surname (30), first name (15) and class field (6) as one text, for searching.
inline Text name_fields(const StudentRecord& student) {
    return student.surname + student.first_name + student.class_field;
}

// "Surname, first name (15) class field (6)", as the wish dialogs show a student.
inline Text student_line(const StudentRecord& student) {
    return trim_right(student.surname) + ", "_cp + student.first_name + " "_cp + student.class_field;
}
