#pragma once
#include "shell/selvatrix.h"

// "Farbeinstellungen ändern": the twelve colours of the scheme stepped
// through with "+" and "-", each pair shown as a sample; A:\STFARBEN.DAT is
// written when they changed, and the program goes on in the new colours.
void change_colours(Selvatrix& app);
