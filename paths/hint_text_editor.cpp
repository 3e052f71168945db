#include "paths/hint_text_editor.h"

#include <array>

#include "data/hint_text.h"
#include "paths/path_rules.h"
#include "shell/data_steps.h"
#include "shell/input.h"
#include "shell/status_screen.h"
#include "ui/message_box.h"

namespace {

constexpr int kLines = 3;
using HintLines = std::array<Text, kLines>;

FieldPlace line_field(Selvatrix& app, int line) {
    return {8 + line, 3, data_file::kHintLineLength, app.colours[ColourGroup::Input], true};
}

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
// leaves after the third line, Esc leaves at once.
void edit_lines(Selvatrix& app, HintLines& lines) {
    for (int line = 1; line <= kLines; ++line) show_line(app, lines, line);
    int line = 1;
    for (;;) {
        FieldResult result = edit_field(app, lines[line - 1], line_field(app, line));
        FieldExit exit = result.exit;
        if (exit == FieldExit::Esc) return;
        // F1 has no help here; the line keeps its text rather than becoming the marker.
        if (exit == FieldExit::Help) {
            show_line(app, lines, line);
            continue;
        }
        lines[line - 1] = result.text;
        show_line(app, lines, line);
        if (exit == FieldExit::Up) {
            line = line == 1 ? kLines : line - 1;
        } else if (exit == FieldExit::Down) {
            line = line == kLines ? 1 : line + 1;
        } else if (line == kLines) {
            return;
        } else {
            ++line;
        }
    }
}

bool correct(Selvatrix& app) {
    Key key = show_box(
        app.machine,
        {19, 31, 3, 20, app.colours[ColourGroup::Hint], ""_cp, {{1, "Korrekt ja/nein?"_cp}}, ""_cp, Frame::Single});
    return key_letter(key) != 'N';
}

}  // namespace

void edit_hint_text(Selvatrix& app) {
    show_screen_title(app, "HINWEISTEXT DES AKTUELLEN DATENPFADES BEARBEITEN"_cp);
    show_command_hint(app, 21, 13, "»ENTER« ↑ ↓ - Mit »ESC« ins Menü des Datenpfad-Managers."_cp);
    EntryChange entry(app);
    RecordFile file = app.guard(Place::HintEditorOpen, [&] {
        return app.machine.drives.open_record(app.file(data_file::kHintText), data_file::kHintLineLength);
    });
    HintLines lines;
    for (int line = 1; line <= kLines; ++line)
        lines[line - 1] = trim_right(hint_line(app.guard(Place::HintEditorRead, [&] { return file.read(line); })));
    do {
        open_hint_help(app);
        edit_lines(app, lines);
        app.machine.windows.close();
        blank_span(app, 21, 5, 75);
    } while (!correct(app));
    for (int line = 1; line <= kLines; ++line)
        app.guard(Place::HintEditorWrite,
                  [&] { file.write(line, pad_right(lines[line - 1], data_file::kHintLineLength)); });
    commit_step(app, Place::CommitHintText);
}
