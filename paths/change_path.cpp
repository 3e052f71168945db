#include "paths/change_path.h"

#include "paths/path_rules.h"
#include "shell/data_folder.h"
#include "shell/input.h"
#include "shell/status_screen.h"

namespace {

void open_change_help(Selvatrix& app) {
    open_help_window(app, 9, 13, 10, 55, " Aktuellen Pfad ändern "_cp);
    WindowStack& windows = app.machine.windows;
    windows.print_centred(2, "Der aktuelle Datenpfad ist diejenige Adresse, unter"_cp);
    windows.print_centred(3, "der »SELVA-TRIX« nach den von Ihnen erfaßten und zu"_cp);
    windows.print_at(4, 2, "verarbeitenden Daten sucht."_cp);
    windows.print_centred(5, "Die Bezeichnung des  aktuellen  Datenpfades muß mit"_cp);
    windows.print_centred(6, "einem  der Laufwerksbuchstaben A-F beginnen und mit"_cp);
    windows.print_centred(7, "einem invertierten Querstrich (ASCII 92) enden.    "_cp);
}

// The typed path in upper case; nothing on Esc. The field starts from the
// data path every time.
std::optional<Text> ask_typed_path(Selvatrix& app) {
    Text entry = app.data_path;
    std::optional<Text> typed =
        ask_until_valid(app, entry,
                        {.field = {.row = 23, .column = 26, .width = 54, .colours = app.colours[ColourGroup::Input]},
                         .open_help = [&] { open_change_help(app); }},
                        [](const FieldResult& result) {
                            return result.exit != FieldExit::Help && !refused_path_entry(upper_ascii(result.text));
                        });
    if (!typed) return std::nullopt;
    return upper_ascii(*typed);
}

// Edits, probes and takes up typed paths until one is in use (true) or the
// user leaves with Esc. A folder another program holds is refused with a box
// and the confirmed path comes back into the field.
bool take_up_typed_path(Selvatrix& app, const Text& confirmed) {
    for (;;) {
        std::optional<Text> typed = ask_typed_path(app);
        if (!typed) return false;
        blank_span(app, 21, 1, 80);
        app.data_path = normalise_path(*typed);
        show_data_path(app);
        for (;;) {
            ProbeResult probe = probe_path(app, app.data_path);
            if (probe == ProbeResult::Exists) {
                if (std::optional<FolderLock> folder = lock_path_folder(app, app.data_path, Place::LockPathFolder)) {
                    take_up_data_path(app, app.data_path, std::move(*folder));
                    return true;
                }
                app.data_path = confirmed;
                show_data_path(app);
                break;
            }
            if (probe == ProbeResult::GivenUp || show_missing_path_window(app) == Key::Esc) break;
        }
    }
}

}  // namespace

void change_path(Selvatrix& app) {
    show_screen_title(app, "AKTUELLEN PFAD ÄNDERN"_cp);
    show_path_menu_hint(app);
    // An unconfirmed path is not kept, on whatever way the entry ends: later
    // functions would write into the folder it falls back to with the
    // counters of this one, and without holding it.
    const Text confirmed = app.data_path;
    try {
        if (take_up_typed_path(app, confirmed)) return;
    } catch (const BackToMenu&) {
        app.data_path = confirmed;
        throw;
    }
    app.data_path = confirmed;
    show_data_path(app);
}
