/*
 * Asks for a folder that does not exist yet, creates it and, if the user agrees, makes it the data
 * path in use. ask_path supplies the normalised path and make_folder creates the folder; only then
 * can lock_path_folder take hold of it for take_up_data_path. Each early return leaves the path in
 * use as it was, and a folder already made stays on the disk.
 */
#include "paths/create_path.h"

#include "paths/path_rules.h"
#include "shell/data_folder.h"
#include "shell/status_screen.h"
#include "ui/message_box.h"

namespace {

void make_folder(Selvatrix& app, const Text& path) {
    WaitWindow writing(app.machine, {"Bitte warten Sie einen Moment..."_cp, "... ich schreibe den neuen Pfad."_cp},
                       path_wait_place(14));
    // The folder is made without its closing "\": "B:\X\" becomes "B:\X".
    app.guard(Place::MakePathFolder, [&] { app.machine.drives.make_dir(folder_name(path)); });
}

bool wants_it_current(Selvatrix& app) {
    return ask_yes(app.machine, {.top = 15,
                                 .left = 6,
                                 .rows = 3,
                                 .columns = 69,
                                 .colours = app.colours[ColourGroup::Hint],
                                 .lines = {{1, "Soll der neue Pfad als aktueller Zugriffspfad gesetzt werden j/n?"_cp}},
                                 .frame = Frame::Single});
}

}  // namespace

void create_path(Selvatrix& app) {
    show_screen_title(app, "ZUSÄTZLICHEN PFAD ANLEGEN"_cp);
    show_path_menu_hint(app);
    app.machine.screen.put(10, 4, "Geben Sie die Bezeichung des neuen Pfades ein:"_cp, app.attr(ColourGroup::Work));
    Text entry;
    // The last true asks for a path whose folder is missing; the empty braces mean no further
    // refusal.
    std::optional<Text> path =
        ask_path(app, entry, {{12, 4, 54, kPathEntryColours}, kPathEntryColours, true, {}, true});
    if (!path) return;
    make_folder(app, *path);
    if (!wants_it_current(app)) return;
    // Another program may have taken the new folder meanwhile: the old path stays.
    std::optional<FolderLock> folder = lock_path_folder(app, *path, Place::LockPathFolder);
    if (!folder) return;
    take_up_data_path(app, *path, std::move(*folder));
}
