#include "shell/input.h"

FieldResult edit_field(Selvatrix& app, std::string& text, const FieldPlace& field) {
    return edit_field(app.machine, text, field, app.colours[ColourGroup::Menu]);
}

FieldResult edit_field(Selvatrix& app, std::string_view start, const FieldPlace& field) {
    std::string text(start);
    return edit_field(app, text, field);
}
