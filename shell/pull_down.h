#pragma once
// A pull-down menu: a framed, shadowed list of entries with one highlighted.
#include <string>
#include <string_view>
#include <vector>

#include "data/colour_scheme.h"
#include "ui/machine.h"

// How a pull-down was left: with an entry (Enter or its hot letter), the
// left or right arrow (only where the menu allows them), or Esc.
enum class MenuExit { Entry, Left, Right, Esc };

struct MenuChoice {
    MenuExit exit = MenuExit::Esc;
    int entry = 0;  // 1..n when an entry was chosen, else 0

    static MenuChoice chosen(int entry) { return {MenuExit::Entry, entry}; }
    bool operator==(const MenuChoice&) const = default;
};

struct PullDown {
    Text title;     // may be empty
    Text hot_keys;  // one upper-case letter per entry, or empty
    int top = 1, left = 1;
    std::vector<Text> entries;  // all of the width of entry 1
    ColourPair colours;
    bool left_right = true;  // the left and right arrows leave the menu
};

MenuChoice pull_down(Machine& machine, const PullDown& menu);
