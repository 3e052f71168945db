#pragma once
#include "shell/selvatrix.h"

// "Wünsche editieren": the wishes menu, and the wishes entered student by
// student, chosen by class/course or by a search term.
void edit_wishes(Selvatrix& app);
