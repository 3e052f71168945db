/*
 * Puts questions of one field to the user and turns the answer into a text or a project number.
 * ask_until_valid runs the loop: it paints label, hint and help, lets edit_field read the text in
 * the menu colours, cleans up and hands the result to the caller's test. ask_project_number is
 * that loop with a range test.
 */
#include "shell/input.h"

#include "shell/status_screen.h"

FieldResult edit_field(Selvatrix& app, Text& text, const FieldPlace& field) {
    return edit_field(app.machine, text, field, app.colours[ColourGroup::Menu]);
}

FieldResult edit_field(Selvatrix& app, const Text& start, const FieldPlace& field) {
    // The copy is a non-const Text, so the call below picks the overload above and not this
    // function again.
    Text text = start;
    return edit_field(app, text, field);
}

std::optional<Text> ask_until_valid(Selvatrix& app, Text& entry, const FieldQuestion& question,
                                    const std::function<bool(const FieldResult&)>& takes) {
    const FieldPlace& field = question.field;
    for (;;) {
        if (!question.label.empty())
            app.machine.screen.put(field.row, question.label_column, question.label, app.attr(ColourGroup::Work));
        if (!question.hint.empty()) show_command_hint(app, 21, question.hint_column, question.hint);
        if (question.open_help) question.open_help();
        FieldResult result = edit_field(app, entry, field);
        // close() takes away one window, so open_help has to open exactly one each round.
        if (question.open_help) app.machine.windows.close();
        if (!question.hint.empty()) blank_span(app, 21, question.hint_from, question.hint_count);
        if (result.exit == FieldExit::Esc) {
            if (question.esc_leaves) return std::nullopt;
            continue;
        }
        if (!takes(result)) continue;
        return result.exit == FieldExit::Help ? "■"_cp : result.text;
    }
}

std::optional<Text> ask_until_valid(Selvatrix& app, const FieldQuestion& question,
                                    const std::function<bool(const FieldResult&)>& takes) {
    Text entry;
    return ask_until_valid(app, entry, question, takes);
}

// F1 is refused here, so the help marker never reaches the conversion below. With 12 projects, 0
// and 13 ask again.
std::optional<int> ask_project_number(Selvatrix& app, const FieldQuestion& question) {
    std::optional<Text> typed = ask_until_valid(app, question, [&](const FieldResult& result) {
        long number = numeric_value(result.text);
        return result.exit != FieldExit::Help && number >= 1 && number <= app.counters.projects;
    });
    if (!typed) return std::nullopt;
    return static_cast<int>(numeric_value(*typed));
}
