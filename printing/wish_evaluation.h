#pragma once
#include "shell/selvatrix.h"

// "Wünsche auswerten": how many students chose each project first, second
// and third, without regard to the participant limits.
void evaluate_wishes(Selvatrix& app);
