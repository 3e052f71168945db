#pragma once
// MONDO-KLAR, the class editor: its start-up, main menu and exit.
#include "machine/machine.h"

// Runs MONDO-KLAR from its start to its end.
void run_mondoklar(Machine& machine);
