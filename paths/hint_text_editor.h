#pragma once
#include "shell/selvatrix.h"

// "HinweisText editieren": the three lines of HINWEIS.TXT of the current path.
void edit_hint_text(Selvatrix& app);
