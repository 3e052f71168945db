#pragma once
// Finding students by a text in their names and class, in record order.
#include <optional>

#include "data/student_record.h"
#include "shell/selvatrix.h"

struct FoundStudent {
    long number;
    StudentRecord record;
};

// The first student from record `from` on whose surname, first name or class
// field holds the term; nothing when no student is left.
std::optional<FoundStudent> find_student(Selvatrix& app, const RecordView& students, const Text& term, long from,
                                         Place place = Place::ReadStudent);
