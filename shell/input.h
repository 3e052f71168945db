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

inline const Text kEscToCancel = "Zum Abbruch »ESC« drücken!"_cp;

// A question of one field. Before every edit its label stands before the
// field on the field's row, its hint in row 21 and its help window (the
// caller's, closed again once the field is left); once the field is left,
// row 21 is blanked from hint_from for hint_count columns.
struct FieldQuestion {
    FieldPlace field;
    Text label{};  // may be empty
    int label_column = 10;
    Text hint{};  // may be empty, and then nothing is blanked
    int hint_column = 28;
    int hint_from = 10, hint_count = 60;
    std::function<void()> open_help{};  // may be empty
    bool esc_leaves = true;             // otherwise Esc edits the field again
};

// Asks until `takes` accepts what was typed; nothing after Esc. The field
// starts from `entry` every time. F1 gives the marker "■", which no typed
// text holds, where `takes` accepts it.
std::optional<Text> ask_until_valid(Selvatrix& app, Text& entry, const FieldQuestion& question,
                                    const std::function<bool(const FieldResult&)>& takes);
// The same with a field that starts empty every time.
std::optional<Text> ask_until_valid(Selvatrix& app, const FieldQuestion& question,
                                    const std::function<bool(const FieldResult&)>& takes);

// A number of the project list (1 to the project count), asked until one is typed.
std::optional<int> ask_project_number(Selvatrix& app, const FieldQuestion& question);
