/*
 * Lets the user edit the three hint lines of the current data path within one open data change.
 * The lines are read and trimmed into an array, edited in place by the form until the user calls
 * them correct, then padded, written back and committed together. The form's fields hold
 * references to that array, so edits survive a further round.
 */
#include "paths/hint_text_editor.h"

#include <array>

#include "data/hint_text.h"
#include "paths/path_rules.h"
#include "shell/data_steps.h"
#include "shell/input.h"
#include "shell/status_screen.h"
#include "ui/form_driver.h"
#include "ui/message_box.h"

namespace {

constexpr int kLines = 3;
using HintLines = std::array<Text, kLines>;

void show_line(Selvatrix& app, const HintLines& lines, int line) {
    app.machine.screen.put(8 + line, 3, pad_right(lines[line - 1], data_file::kHintLineLength),
                           app.attr(ColourGroup::Input));
}

void open_hint_help(Selvatrix& app) {
    open_help_window(app, 13, 9, 7, 64, " Hinweistext eingeben "_cp);
    WindowStack& windows = app.machine.windows;
    windows.print_centred(1, "Jedem Verzeichnis mit SELVA-TRIX-Daten kann ein bis zu drei-"_cp);
    windows.print_centred(2, "zeiliger Hinweistext zugeordnet werden,  der auf Wunsch auch"_cp);
    windows.print_centred(3, "in die verschiedenen Listen eingedruckt wird. Hierdurch kön-"_cp);
    windows.print_centred(4, "die  Projektwochen-Teilnehmer  über den  genauen Termin  der"_cp);
    windows.print_at(5, 2, "Veranstaltungen u.ä. informiert werden."_cp);
}

// The ring of three lines: the arrows move round it, Enter moves on and
// leaves after the third line, Esc leaves at once with the line as it was.
// F1 has no help here: the line is edited again from its text.
void edit_lines(Selvatrix& app, HintLines& lines) {
    for (int line = 1; line <= kLines; ++line) show_line(app, lines, line);
    auto line_field = [&](int line) {
        auto index = static_cast<std::size_t>(line - 1);
        return FormField<int>{
            .place = {.row = 8 + line, .column = 3, .width = data_file::kHintLineLength},
            .start = [&lines, index] { return lines[index]; },
            .accept =
                [&app, &lines, line, index](const FieldResult& result) {
                    if (result.exit == FieldExit::Esc) return true;
                    // Arrows store the text just as Enter does, so moving away keeps what was
                    // typed.
                    lines[index] = result.text;
                    show_line(app, lines, line);
                    return true;
                },
            .enter = line == kLines ? std::nullopt : std::optional(line),
            .down = line % kLines,
            .up = (line + kLines - 2) % kLines,
        };
    };
    const std::array<FormField<int>, kLines> fields = {line_field(1), line_field(2), line_field(3)};
    run_form<int>(
        fields, {.edit = [&](int, const Text& start, const FieldPlace& place) { return edit_field(app, start, place); },
                 .colours = app.colours[ColourGroup::Input],
                 .esc_finishes = true});
}

bool correct(Selvatrix& app) {
    Key key = show_box(app.machine, {.top = 19,
                                     .left = 31,
                                     .rows = 3,
                                     .columns = 20,
                                     .colours = app.colours[ColourGroup::Hint],
                                     .lines = {{1, "Korrekt ja/nein?"_cp}},
                                     .frame = Frame::Single});
    // Only N sends the user back into the lines; another answer lets the text be written.
    return key_letter(key) != 'N';
}

}  // namespace

void edit_hint_text(Selvatrix& app) {
    show_screen_title(app, "HINWEISTEXT DES AKTUELLEN DATENPFADES BEARBEITEN"_cp);
    show_command_hint(app, 21, 13, "»ENTER« ↑ ↓ - Mit »ESC« ins Menü des Datenpfad-Managers."_cp);
    DataChange change = open_change(app);
    RecordFile file = app.guard(Place::HintEditorOpen,
                                [&] { return change.records(data_file::kHintText, data_file::kHintLineLength); });
    HintLines lines;
    for (int line = 1; line <= kLines; ++line)
        lines[line - 1] = trim_right(hint_line(app.guard(Place::HintEditorRead, [&] { return file.read(line); })));
    // Esc in the form ends only the editing: the question still follows, and lines finished before
    // it are kept and written.
    do {
        open_hint_help(app);
        edit_lines(app, lines);
        app.machine.windows.close();
        blank_span(app, 21, 5, 75);
    } while (!correct(app));
    for (int line = 1; line <= kLines; ++line) file.write(line, pad_right(lines[line - 1], data_file::kHintLineLength));
    commit_step(app, change, Place::CommitHintText, "Hinweistext geändert"_cp);
}
