#pragma once
// The input field of MONDO-KLAR: overwrite typing, Backspace, Left, Right,
// Del and Ins; only Enter leaves it, and the field takes no arrows.
#include "machine/machine.h"
#include "text/cp437.h"
#include "ui/line_editor.h"

// Returns the edited text without trailing blanks.
Text simple_edit(Machine& machine, const Text& start_text, const FieldPlace& field);
