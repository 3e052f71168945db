#pragma once
#include "shell/selvatrix.h"

// "Aktuellen Pfad ändern": edits the current data path on the status line.
void change_path(Selvatrix& app);
