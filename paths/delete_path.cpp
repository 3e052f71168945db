#include "paths/delete_path.h"

#include "paths/path_rules.h"
#include "shell/data_folder.h"
#include "shell/data_steps.h"
#include "shell/status_screen.h"
#include "ui/message_box.h"

namespace {

bool confirmed(Selvatrix& app) {
    return ask_yes(app.machine, {.top = 15,
                                 .left = 17,
                                 .rows = 3,
                                 .columns = 47,
                                 .colours = app.colours[ColourGroup::Hint],
                                 .title = " Kontrollabfrage "_cp,
                                 .lines = {{1, "Soll der Pfad wirklich gelöscht werden j/n?"_cp}},
                                 .frame = Frame::Single});
}

// Only the regular files directly in the folder go, then the folder; a
// folder reached through a link is refused by the drives.
void delete_folder(Selvatrix& app, const Text& path) {
    WaitWindow deleting(app.machine, {"Bitte warten Sie einen Moment..."_cp, "... ich lösche den Pfad.        "_cp},
                        path_wait_place(14));
    Drives& drives = app.machine.drives;
    app.guard(Place::DeletePathFiles, [&] { drives.delete_files(Text(path) + "*.*"_cp); });
    app.guard(Place::RemovePathFolder, [&] { drives.remove_dir(folder_name(path)); });
}

}  // namespace

void delete_path(Selvatrix& app) {
    show_screen_title(app, "PFAD LÖSCHEN"_cp);
    show_path_menu_hint(app);
    app.machine.screen.put(10, 4, "Welcher Pfad soll gelöscht werden?"_cp, app.attr(ColourGroup::Work));
    Text entry;
    // A drive's root holds other folders, and on A: the configuration files.
    PathQuestion question{{12, 4, 54, kPathEntryColours}, kPathEntryColours, true, is_drive_root};
    std::optional<Text> path = ask_path(app, entry, question);
    if (!path || !confirmed(app)) return;
    // Compared before the folder goes, while both still resolve.
    bool current = same_folder(app, *path, app.data_path);
    // Nothing goes while another program works in the folder, nor when the
    // program could not go on in "A:\" after deleting its own.
    std::optional<FolderLock> folder = lock_path_folder(app, *path, Place::LockPathFolder);
    if (!folder) return;
    std::optional<FolderLock> fallback;
    if (current && !(fallback = lock_path_folder(app, kFallbackDataPath, Place::LockPathFolder))) return;
    delete_folder(app, *path);
    if (!current) return;
    app.data_path = Text(kFallbackDataPath);
    app.data_folder = std::move(*fallback);
    show_data_path(app);
    load_counters(app);
    show_counters(app);
    save_profile(app);
}
