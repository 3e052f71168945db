#pragma once
#include "shell/selvatrix.h"

// "Eingeben von Schülerdaten": appends students until Esc in the surname.
void enter_students(Selvatrix& app);
