#pragma once
#include "shell/selvatrix.h"

// "Setup editieren": the list header line and the grade range of the
// profile, a ring of three fields; the profile is written when they changed.
void edit_setup(Selvatrix& app);
