#pragma once
#include "data/data_files.h"
#include "shell/selvatrix.h"

// True, after a refusal box, when no further record of the kind (Students or
// Projects) fits; a function that appends records asks before each one.
bool record_limit_reached(Selvatrix& app, Counter counter);
