#pragma once
#include "shell/selvatrix.h"

// "Manuelle Restverteilung": collects the students without a project, prints
// them as a list on request and lets the user place them one by one.
void manual_distribution(Selvatrix& app);
