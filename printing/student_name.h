#pragma once
// A student's name as the lists print it.
#include "data/student_record.h"
#include "text/cp437.h"

// "First name Surname", or "Surname, First name"; both without trailing blanks.
inline Text printed_name(const StudentRecord& student, bool first_name_first) {
    Text surname = trim_right(student.surname);
    Text first_name = trim_right(student.first_name);
    return first_name_first ? first_name + " "_cp + surname : surname + ", "_cp + first_name;
}
