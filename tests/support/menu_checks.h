#pragma once
// The six pull-down menus of SELVA-TRIX as they must stand on the screen,
// spelt out here rather than taken from the program's own table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/harness.h"

struct MenuShape {
    Menu menu;
    const char* title;
    int title_column;
    int top, left;
    std::vector<std::string> entries;  // UTF-8
    std::string hot_keys;
};

// The six menus in the order of the menu bar.
const std::vector<MenuShape>& menus();
const MenuShape& shape(Menu menu);

// The window's width, frame included.
int width_of(const MenuShape& m);

// Column of the hot letter of entry i: its first occurrence, case-sensitive.
int hot_column(const MenuShape& m, int entry);

// The menu stands open with `highlighted` as its highlight bar: its frame,
// entries and colours, its title lit on the menu bar and the others not.
::testing::AssertionResult is_open(const Harness& h, Menu menu, int highlighted = 1);
