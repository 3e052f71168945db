#pragma once
// Input fields of SELVA-TRIX: the line editor with the program's menu colours.
#include <functional>
#include <optional>
#include <string>

#include "shell/selvatrix.h"
#include "ui/line_editor.h"

FieldResult edit_field(Selvatrix& app, Text& text, const FieldPlace& field);
// Edits a field that starts from a copy of the text.
FieldResult edit_field(Selvatrix& app, const Text& start, const FieldPlace& field);

// A one-line question: its label at column 10 of the row, an empty field of
// the width at column 23, and the hint "Zum Abbruch »ESC« drücken!" in row
// 21, blanked from hint_from for hint_count columns once the field is left.
struct TextPrompt {
    int row;
    Text label;
    int width;
    ColourPair colours;
    int hint_from = 10, hint_count = 60;
};

// Asks until `takes` accepts what was typed; nothing after Esc. F1 gives the
// marker "■", which no typed text holds, where `takes` accepts it.
std::optional<Text> ask_until_valid(Selvatrix& app, const TextPrompt& prompt,
                                    const std::function<bool(const FieldResult&)>& takes);
