#pragma once
#include "shell/selvatrix.h"

// "Druck Schülerliste": every student in the order of the last sort.
void print_student_list(Selvatrix& app);
