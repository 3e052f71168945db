#pragma once
// The forms whose fields are left with Enter, Up and Down. Each field is one
// row: its place, the text it is edited from, the check that takes an edited
// text, and where Enter, Down and Up lead from it.
#include <cstddef>
#include <functional>
#include <optional>
#include <span>

#include "ui/line_editor.h"

template <typename Field>
struct FormField {
    int row = 0, column = 0, width = 0;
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
        FieldResult result =
            steps.edit(field, from.start(), FieldPlace{from.row, from.column, from.width, steps.colours, steps.arrows});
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
