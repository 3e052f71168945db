#pragma once
#include "shell/selvatrix.h"

// "Ändern/Löschen von Projektdaten": picks projects by number and changes or
// deletes each until Esc at the number.
void change_projects(Selvatrix& app);
