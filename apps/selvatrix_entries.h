#pragma once
#include "shell/main_loop.h"

// The menu functions of SELVA-TRIX that exist so far.
MenuEntries selvatrix_menu_entries();
