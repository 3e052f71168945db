#pragma once
// The one input field of SELVA-TRIX: overwrite typing in a fixed-width
// field, cursor keys, delete and insert, the special-character menu on F4.
// How the field was left travels back as a marker in the result text.
#include <string>
#include <string_view>

#include "data/colour_scheme.h"
#include "ui/machine.h"

inline constexpr char kUpMarker = '\xB0';    // appended: left with the up arrow
inline constexpr char kDownMarker = '\xB1';  // appended: left with the down arrow
inline constexpr char kEscMarker = '\xB2';   // alone: left with Esc
inline constexpr char kHelpMarker = '\xFE';  // alone: left with F1

enum class FieldExit { Enter, Up, Down, Esc, Help };

// How a result says the field was left: by its last character.
FieldExit field_exit(std::string_view result);
// The text of a result without its marker (empty for Esc and F1).
std::string field_text(std::string_view result);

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
std::string edit_field(Machine& machine, std::string& start_text, const FieldPlace& field, ColourPair menu_colours);

// The special-character menu: returns the chosen character, or 0 for none.
char special_character_menu(Machine& machine, ColourPair menu_colours);
