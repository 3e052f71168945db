#pragma once
#include "shell/selvatrix.h"

// "EdiTieren von Schülerdaten": finds students by a search term and lets the
// user edit or delete each one found.
void edit_students(Selvatrix& app);
