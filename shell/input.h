#pragma once
// Input fields of SELVA-TRIX: the line editor with the program's menu colours.
#include <string>

#include "shell/selvatrix.h"
#include "ui/line_editor.h"

FieldResult edit_field(Selvatrix& app, Text& text, const FieldPlace& field);
// Edits a field that starts from a copy of the text.
FieldResult edit_field(Selvatrix& app, const Text& start, const FieldPlace& field);
