#pragma once
// The input field of MONDO-KLAR: overwrite typing, Backspace, Left, Right,
// Del and Ins; only Enter leaves it.
#include "data/colour_scheme.h"
#include "machine/machine.h"
#include "text/cp437.h"

struct SimpleField {
    int row, column, width;
    ColourPair colours;
};

// Returns the edited text without trailing blanks.
Text simple_edit(Machine& machine, const Text& start_text, const SimpleField& field);
