#pragma once
#include "shell/selvatrix.h"

// "Zusätzlichen Pfad anlegen": makes a new data folder, current on request.
void create_path(Selvatrix& app);
