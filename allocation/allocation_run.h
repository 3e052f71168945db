#pragma once
#include "shell/selvatrix.h"

// "Neue Zuteilung starten": blanks every earlier allocation, takes the
// students in a random order, places them by the rule ladder, exchanges
// pairs, and writes the new allocation into the data files. Asks no key.
void run_allocation(Selvatrix& app);
