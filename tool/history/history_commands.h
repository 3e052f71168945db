#pragma once
// selvatrix-tool history and undo: the steps kept in a data directory's
// history, and taking the newest of them back as one new step.
#include <ostream>

#include "files/clock.h"
#include "files/drives.h"
#include "tool/school/school.h"

// The steps, newest first, numbered, with time, program and name.
void list_steps(Drives& drives, const School& school, std::ostream& out);

struct UndoOptions {
    int steps = 1;
    bool dry_run = false;
    DateTime at;  // when the command runs: the time of the undo's own step
};

// Puts back what the newest steps overwrote, in one change that is itself a
// step of the history. Refusal, with nothing written, when a file is no
// longer what the newest step left.
void undo_steps(Drives& drives, const School& school, const UndoOptions& options, std::ostream& out);
