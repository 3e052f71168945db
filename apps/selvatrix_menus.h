#pragma once
#include "shell/main_loop.h"

// The six menus of SELVA-TRIX with every entry's function.
const MenuTable& selvatrix_menus();
