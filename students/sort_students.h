#pragma once
#include "shell/selvatrix.h"

// "Schülerdaten sortieren": the sort menu, then SCHUELER.SRT in the order chosen.
void sort_students(Selvatrix& app);
