#pragma once
#include "shell/selvatrix.h"

// "Analyse der letzten Zuteilung": counts how many students sit in their
// first, second or third choice, how many without a matching wish (printed
// on request) and how many are not placed, and shows the counts.
void analyse_allocation(Selvatrix& app);
