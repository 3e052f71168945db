#pragma once
// The forms whose fields are left with Enter, Up and Down: the moves between
// the fields as a table, the editing and the accept check of each field as
// the form's own steps.
#include <cstddef>
#include <functional>
#include <optional>
#include <span>

#include "ui/line_editor.h"

// Where a field leads when it is left with Enter, Down or Up. No field after
// Enter finishes the form.
template <typename Field>
struct FieldMoves {
    std::optional<Field> enter;
    Field down, up;
};

template <typename Field>
struct FormSteps {
    // Edits the field and returns its text and how it was left.
    std::function<FieldResult(Field)> edit;
    // Takes a text left with Enter or an arrow into the field's value; false
    // refuses it and the field is edited again.
    std::function<bool(Field, const FieldResult&)> accept;
    // The field to edit again when the form is to be finished: one that
    // still lacks a value or holds one the others rule out. None set when
    // every accepted field holds a value that fits.
    std::function<std::optional<Field>()> first_unfilled;
    // Stores the form; false edits the last field again.
    std::function<bool()> finish;
    // Esc in any field finishes the form, after the field's accept check;
    // otherwise Esc in the first field leaves it.
    bool esc_finishes = false;
};

// Runs the form from its first field (value 0) until it is finished (true)
// or left with Esc in the first field (false). Esc and F1 in any other field,
// and F1 in the first, edit that field again; with `esc_finishes` only F1 does.
template <typename Field>
bool run_form(std::span<const FieldMoves<Field>> moves, const FormSteps<Field>& steps) {
    const Field first = static_cast<Field>(0);
    Field field = first;
    for (;;) {
        FieldResult result = steps.edit(field);
        bool finishing = result.exit == FieldExit::Esc && steps.esc_finishes;
        if (!finishing) {
            if (result.exit == FieldExit::Esc && field == first) return false;
            if (result.exit == FieldExit::Esc || result.exit == FieldExit::Help) continue;
        }
        if (!steps.accept(field, result)) continue;

        const FieldMoves<Field>& from = moves[static_cast<std::size_t>(field)];
        if (result.exit == FieldExit::Up)
            field = from.up;
        else if (result.exit == FieldExit::Down)
            field = from.down;
        else if (from.enter && !finishing)
            field = *from.enter;
        else if (std::optional<Field> unfilled = steps.first_unfilled ? steps.first_unfilled() : std::nullopt)
            field = *unfilled;
        else if (steps.finish())
            return true;
    }
}
