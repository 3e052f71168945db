#pragma once
// The dialog in which the user types the project for one student, shared by
// the manual remaining distribution and the moving of students, and the
// writes of an accepted placement.
#include <optional>

#include "data/student_record.h"
#include "shell/selvatrix.h"

// Shows the student with his wishes and the counts and maximums of the
// wished projects, reads a project number and warns when the project is
// none of his wishes or is full; the user may insist with J. Clears rows 9
// to 21 when it ends. Returns the accepted project, or nothing after Esc.
std::optional<int> placement_dialog(Selvatrix& app, const RecordFile& projects, const StudentRecord& student);

// Adds `change` to the project's allocated count, read anew from its record;
// the count never goes below 0.
void change_allocated_count(Selvatrix& app, RecordFile& projects, int project, int change, Place place);

// One more student placed: the allocated-students counter, at most the
// student count, on the status line and in ANZAHL.DAT.
void count_placed_student(Selvatrix& app, RecordFile& counter_file);
