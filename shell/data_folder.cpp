/*
 * Locks data folders through the machine's drives and tells the user when another program holds
 * one. hold_data_folder keeps its lock in app and lets FolderBusy pass to the caller, while
 * lock_path_folder shows the box and returns nothing.
 */
#include "shell/data_folder.h"

#include "ui/message_box.h"

void hold_data_folder(Selvatrix& app) {
    // The path is read inside the lambda, so each call of it locks the path as it stands then.
    app.data_folder = app.guard(Place::OpenDataFile, [&] { return app.machine.drives.lock_folder(app.data_path); });
}

std::optional<FolderLock> lock_path_folder(Selvatrix& app, const Text& path, Place place) {
    try {
        return app.guard(place, [&] { return app.machine.drives.lock_folder(path); });
    } catch (const FolderBusy& busy) {
        // Other exceptions than FolderBusy go on to the caller.
        show_folder_busy_box(app, busy);
        return std::nullopt;
    }
}

void show_folder_busy_box(Selvatrix& app, const FolderBusy& busy) {
    Text holder = cp437::from_utf8(busy.holder);
    // Without a known holder the box lists the programs that may be it.
    Text programs = busy.holder.empty() ? "SELVA-TRIX, MONDO-KLAR oder selvatrix-tool"_cp : holder;
    Text to_end = busy.holder.empty() ? "dieses Programm"_cp : holder;
    show_box(app.machine, {.top = 14,
                           .left = 9,
                           .rows = 5,
                           .columns = 63,
                           .colours = app.colours[ColourGroup::Error],
                           .title = " Problem "_cp,
                           .lines = {{1, "Mit diesem Pfad arbeitet gerade ein anderes Programm:"_cp},
                                     {2, programs + "."_cp},
                                     {3, "Bitte erst "_cp + to_end + " beenden."_cp}},
                           .bottom_title = kAnyKeyHint});
}
