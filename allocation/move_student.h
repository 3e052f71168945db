#pragma once
#include "shell/selvatrix.h"

// "Schüler Umsetzen": finds a student by a search text and gives him another
// project in the placement dialog, until Esc at the search prompt.
void move_student(Selvatrix& app);
