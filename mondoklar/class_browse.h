#pragma once
#include "mondoklar/mondoklar_app.h"

// Asks for a class or course, shows its students as a scrolling list and
// offers to delete one, move one to another class or correct its names.
void select_class(Mondoklar& app);
