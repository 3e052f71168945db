#pragma once
// The one input field of SELVA-TRIX: overwrite typing in a fixed-width
// field, cursor keys, delete and insert, the special-character menu on F4.
// It returns the text and, apart from it, how the field was left.
#include <string>
#include <string_view>

#include "data/colour_scheme.h"
#include "machine/machine.h"
#include "text/cp437.h"

// How a field was left: Enter, the up or down arrow (only where the field
// allows them), Esc or F1.
enum class FieldExit { Enter, Up, Down, Esc, Help };

struct FieldResult {
    Text text;  // without trailing blanks; empty after Esc and F1
    FieldExit exit = FieldExit::Enter;
    bool operator==(const FieldResult&) const = default;
};

enum class CharacterFlag { Ignored, Typed, Control };
// The flag of a character code in the allowed-character table.
CharacterFlag character_flag(unsigned char code);

struct FieldPlace {
    int row, column, width;
    ColourPair colours;
    bool arrows = false;  // the up and down arrows leave the field
};

// Edits one field. A start text longer than the width is cut, and so is the
// caller's copy. `menu_colours` are those of the special-character menu.
FieldResult edit_field(Machine& machine, Text& start_text, const FieldPlace& field, ColourPair menu_colours);

// The special-character menu: returns the chosen character, or 0 for none.
char special_character_menu(Machine& machine, ColourPair menu_colours);
