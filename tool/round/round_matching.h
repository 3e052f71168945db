#pragma once
// A round's students and projects found again in the data directory as it
// is now: a student by record number and identity (surname, first name and
// class as stored), else by identity alone when exactly one record has it (a
// deletion renumbered him); a project by its topic when exactly one project
// has it.
#include <optional>

#include "round/snapshot.h"
#include "tool/school/school.h"

std::optional<int> matched_student(const School& school, const RoundStudent& student);
std::optional<int> matched_project(const School& school, const RoundProject& project);
