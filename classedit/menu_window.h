#pragma once
// A framed menu of items on every second line, chosen with the arrows and
// Enter or at once by a hot key letter.
#include <vector>

#include "data/colour_scheme.h"
#include "platform/cp437.h"
#include "ui/machine.h"

struct MenuWindow {
    Text title;
    Text hot_keys;  // one letter per item, or empty
    int row, column;
    ColourPair colours;
    std::vector<Text> items;  // all of the same length
};

// The chosen item 1..n, or 0 for Esc.
int choose_from_menu(Machine& machine, const MenuWindow& menu);
