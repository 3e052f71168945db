#pragma once
// The check-box dialog in front of a list or a copy: one line per yes/no
// option with its label and a mark, switched with the arrow keys.
#include <vector>

#include "data/colour_scheme.h"
#include "machine/machine.h"
#include "text/cp437.h"

// One option: its label and the setting it switches, as it stands when the
// dialog opens.
struct OptionRow {
    Text label;
    bool& on;
};

struct OptionDialog {
    int top;          // screen row of the window's top edge
    int label_width;  // every label is padded to it
    std::vector<OptionRow> rows;
};

// Lets the user switch the rows' settings. True after Enter, false after
// Esc; the toggles stay in the settings either way.
bool run_option_dialog(Machine& machine, const ColourScheme& colours, const OptionDialog& dialog);
