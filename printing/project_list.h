#pragma once
#include "shell/selvatrix.h"

// "Druck Projektliste": the short or the full list of the projects on offer.
void print_project_list(Selvatrix& app);
