#pragma once
// The dialog in which the user types the project for one student, shared by
// the manual remaining distribution and the moving of students, and the
// writes of an accepted placement.
#include <optional>

#include "data/student_record.h"
#include "shell/data_steps.h"
#include "shell/selvatrix.h"

// Shows the student with his wishes and the counts and maximums of the
// wished projects, reads a project number and warns when the project is
// none of his wishes or is full; the user may insist with J. Clears rows 9
// to 21 when it ends. Returns the accepted project, or nothing after Esc.
std::optional<int> placement_dialog(Selvatrix& app, const RecordView& projects, const StudentRecord& student);

// The writes that give student `number` project `project`: in the remaining
// distribution, where he had none, and in a move from the project he had.
// Their orders differ; both are in placement_dialog.cpp, side by side.
void place_remaining_student(Selvatrix& app, StudentFiles files, long number, StudentRecord student, int project);
void move_to_project(Selvatrix& app, StudentFiles files, long number, StudentRecord student, int project);
