#pragma once
// A pull-down menu: a framed, shadowed list of entries with one highlighted.
#include <string>
#include <string_view>
#include <vector>

#include "data/colour_scheme.h"
#include "ui/machine.h"

inline constexpr int kMenuEsc = 0;
inline constexpr int kMenuLeft = 98;
inline constexpr int kMenuRight = 99;

struct PullDown {
    std::string title;               // may be empty
    std::string hot_keys;            // one upper-case letter per entry, or empty
    int top = 1, left = 1;
    std::vector<std::string> entries;  // all of the width of entry 1
    ColourPair colours;
    bool left_right = true;          // the arrows leave with 98 and 99
};

// Returns 1..n for an entry, 0 for Esc, 98 / 99 for the left / right arrow.
int pull_down(Machine& machine, const PullDown& menu);
