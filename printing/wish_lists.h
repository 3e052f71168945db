#pragma once
#include "shell/selvatrix.h"

// "DRuck Wahllisten": its menu, then a wish form for every class or for one.
void print_wish_lists(Selvatrix& app);
