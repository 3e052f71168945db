#pragma once
// The check-box dialog in front of a list or a copy: one line per yes/no
// option with its label and a mark, switched with the arrow keys.
#include <vector>

#include "data/colour_scheme.h"
#include "platform/cp437.h"
#include "ui/machine.h"

struct OptionDialog {
    int top;                   // screen row of the window's top edge
    int label_width;           // every label is padded to it
    std::vector<Text> labels;  // one per option, in option order
};

// Options: one "1" (on) or "0" (off) per option, numbered from 1.
inline bool option_on(const Text& options, int option) {
    return options[static_cast<std::size_t>(option - 1)] == '1';
}

// Lets the user switch `options` (as many characters as the dialog has
// labels). True after Enter, false after Esc; the toggles stay in `options`
// either way.
bool run_option_dialog(Machine& machine, const ColourScheme& colours, const OptionDialog& dialog, Text& options);
