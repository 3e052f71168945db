#pragma once
// The most records a data directory holds: the counters have four digits and
// project numbers three (the wish and allocated-project fields).
#include "shell/selvatrix.h"

inline constexpr int kMostStudents = 9999;
inline constexpr int kMostProjects = 999;

// True, after a refusal box, when no further record of the kind (Students or
// Projects) fits; a function that appends records asks before each one.
bool record_limit_reached(Selvatrix& app, Counter counter);
