#pragma once
// One writer per data directory: SELVA-TRIX holds the folder of its data
// path for the whole run, and takes the folder of a new path before it
// switches to it, so that it never writes where another program works.
#include <optional>

#include "shell/selvatrix.h"

// Locks the folder of the data path before its files are opened (place 705:
// a vanished data path becomes "A:\"). FolderBusy when another program holds it.
void hold_data_folder(Selvatrix& app);

// The folder of `path` locked for this program (shared when it holds it
// already); nothing, after a box that names the program to end first, when
// another program holds it.
std::optional<FolderLock> lock_path_folder(Selvatrix& app, const Text& path, Place place);

// " Problem ": the path is in use by `busy.holder`, which to end first.
void show_folder_busy_box(Selvatrix& app, const FolderBusy& busy);
