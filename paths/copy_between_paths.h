#pragma once
#include "shell/selvatrix.h"

// "Daten zwischen Pfaden Kopieren": projects, students, wishes and the
// allocation, as chosen, from one data path into another.
void copy_between_paths(Selvatrix& app);
