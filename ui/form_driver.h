#pragma once
// The forms whose fields are left with Enter, Up and Down. Each field is one
// row: its place with its label, the text it is edited from, the check that
// takes an edited text, and where Enter, Down and Up lead from it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "console/screen.h"
#include "ui/line_editor.h"

// Where a field stands, and the label that goes with it: on the field's own
// row unless label_row names another. A label may run on past the field,
// with blanks where the field and others of its row stand.
struct FormPlace {
    int row = 0, column = 0, width = 0;
    Text label{};  // may be empty
    int label_column = 10;
    int label_row = 0;
};

inline void draw_label(Screen& screen, const FormPlace& place, std::uint8_t attr) {
    if (!place.label.empty())
        screen.put(place.label_row ? place.label_row : place.row, place.label_column, place.label, attr);
}

// The labels of a form's fields.
inline void draw_labels(Screen& screen, std::span<const FormPlace> places, std::uint8_t attr) {
    for (const FormPlace& place : places) draw_label(screen, place, attr);
}

template <typename Field>
struct FormField {
    FormPlace place;
    std::function<Text()> start{};
    // Takes a text left with Enter or an arrow (or Esc, where Esc finishes
    // the form) into the field's value; false refuses it and the field is
    // edited again.
    std::function<bool(const FieldResult&)> accept{};
    // No field after Enter finishes the form.
    std::optional<Field> enter{};
    Field down{}, up{};
};

template <typename Field>
struct FormSteps {
    // Edits a field from its start text at its place, with the hints the
    // form shows around it.
    std::function<FieldResult(Field, const Text& start, const FieldPlace& place)> edit{};
    ColourPair colours{};
    bool arrows = true;  // the up and down arrows leave a field
    // The field to edit again when the form is to be finished: one that
    // still lacks a value or holds one the others rule out. None set when
    // every accepted field holds a value that fits.
    std::function<std::optional<Field>()> first_unfilled{};
    // Stores the form; false edits the last field again. None set: the form
    // keeps what was typed as it stands.
    std::function<bool()> finish{};
    // Esc in any field finishes the form, after the field's accept check;
    // otherwise Esc in the first field leaves it.
    bool esc_finishes = false;
};

// Runs the form from its first field (value 0) until it is finished (true)
// or left with Esc in the first field (false). Esc and F1 in any other field,
// and F1 in the first, edit that field again; with `esc_finishes` only F1 does.
template <typename Field>
bool run_form(std::span<const FormField<Field>> fields, const FormSteps<Field>& steps) {
    const Field first = static_cast<Field>(0);
    Field field = first;
    for (;;) {
        const FormField<Field>& from = fields[static_cast<std::size_t>(field)];
        const FormPlace& place = from.place;
        FieldResult result = steps.edit(field, from.start(),
                                        FieldPlace{.row = place.row,
                                                   .column = place.column,
                                                   .width = place.width,
                                                   .colours = steps.colours,
                                                   .arrows = steps.arrows});
        bool finishing = result.exit == FieldExit::Esc && steps.esc_finishes;
        if (!finishing) {
            if (result.exit == FieldExit::Esc && field == first) return false;
            if (result.exit == FieldExit::Esc || result.exit == FieldExit::Help) continue;
        }
        if (!from.accept(result)) continue;

        if (result.exit == FieldExit::Up)
            field = from.up;
        else if (result.exit == FieldExit::Down)
            field = from.down;
        else if (from.enter && !finishing)
            field = *from.enter;
        else if (std::optional<Field> unfilled = steps.first_unfilled ? steps.first_unfilled() : std::nullopt)
            field = *unfilled;
        else if (!steps.finish || steps.finish())
            return true;
    }
}
