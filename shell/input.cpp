/*
 * Opens the line editor in the menu colours and, for a one-line question, repeats label, hint and
 * field until the caller's test accepts the entry or Esc is pressed.
 */
#include "shell/input.h"

#include "shell/status_screen.h"

FieldResult edit_field(Selvatrix& app, Text& text, const FieldPlace& field) {
    return edit_field(app.machine, text, field, app.colours[ColourGroup::Menu]);
}

FieldResult edit_field(Selvatrix& app, const Text& start, const FieldPlace& field) {
    Text text = start;
    // The local text is not const, so this picks the overload above and does not call itself.
    return edit_field(app, text, field);
}

std::optional<Text> ask_until_valid(Selvatrix& app, const TextPrompt& prompt,
                                    const std::function<bool(const FieldResult&)>& takes) {
    for (;;) {
        app.machine.screen.put(prompt.row, 10, prompt.label, app.attr(ColourGroup::Work));
        show_command_hint(app, 21, 28, "Zum Abbruch »ESC« drücken!"_cp);
        FieldResult result = edit_field(app, Text(), FieldPlace{prompt.row, 23, prompt.width, prompt.colours, false});
        blank_span(app, 21, prompt.hint_from, prompt.hint_count);
        if (result.exit == FieldExit::Esc) return std::nullopt;
        // A refused entry is lost, as the next round starts with an empty field. The test also
        // sees F1, so it has to look at the exit as well as the text.
        if (!takes(result)) continue;
        return result.exit == FieldExit::Help ? "■"_cp : result.text;
    }
}
