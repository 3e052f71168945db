#pragma once
#include "data/student_record.h"
#include "shell/data_steps.h"
#include "shell/selvatrix.h"

// Removes the student without a question: releases its project place, lowers
// the counters, closes the gap in SCHUELER.DAT and deletes SCHUELER.SRT,
// whose order no longer fits. Each counter is written as soon as it changes.
void delete_student(Selvatrix& app, StudentFiles files, long number, const StudentRecord& student);
