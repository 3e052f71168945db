#include "shell/input.h"

FieldResult edit_field(Selvatrix& app, Text& text, const FieldPlace& field) {
    return edit_field(app.machine, text, field, app.colours[ColourGroup::Menu]);
}

FieldResult edit_field(Selvatrix& app, const Text& start, const FieldPlace& field) {
    Text text = start;
    return edit_field(app, text, field);
}
