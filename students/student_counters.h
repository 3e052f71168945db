#pragma once
#include "shell/selvatrix.h"

// Rewrites the student count, the wishes counter and the allocated-students
// counter, as entering and editing students do when they end.
void write_student_counters(Selvatrix& app, RecordFile& counter_file);
