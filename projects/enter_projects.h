#pragma once
#include "shell/selvatrix.h"

// "Eingeben von Projektdaten": appends new projects until Esc in an empty form.
void enter_projects(Selvatrix& app);
