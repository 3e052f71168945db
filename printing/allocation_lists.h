#pragma once
#include "shell/selvatrix.h"

// "Zuteilungslisten Drucken": its menu, the overview of the participant
// counts and the participant list of every project or of one.
void print_allocation_lists(Selvatrix& app);
