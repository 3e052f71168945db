#pragma once
// What every path entry of the data-path manager shares: how a typed path
// is normalised or refused, the probe whether its folder exists, the window
// for a missing path, and the question that edits a path until it exists.
#include <functional>
#include <optional>
#include <string_view>

#include "shell/selvatrix.h"
#include "text/cp437.h"
#include "ui/line_editor.h"
#include "ui/wait_window.h"

// Upper case and "/" as "\", then the drive's ":" and "\" and the closing
// "\" inserted, and a first character after F read as A: "b:/x/y" becomes
// "B:\X\Y\", "" becomes "A:\".
Text normalise_path(const Text& typed);

// A typed path is refused when it is empty, does not start with a drive
// letter A to F, or names a folder "." or ".." or a blank one.
bool refused_path_entry(const Text& typed);

// A normalised path that names a drive's root folder, "C:\".
bool is_drive_root(const Text& path);

// The name the folder is made and removed by: one trailing "\" and then one
// trailing ":" removed.
Text folder_name(const Text& path);

// Blue on white: the fields of a path to create or to delete.
inline constexpr ColourPair kPathEntryColours{1, 7};

enum class ProbeResult { Missing = 0, Exists = 1, GivenUp = 9 };

// Whether the folder exists. The test file is made only where no entry of
// its name exists, so no file is ever lost to the probe.
ProbeResult probe_path(Selvatrix& app, const Text& path);

// "Der eingestellte Pfad ist ... nicht angelegt."; returns the key.
Key show_missing_path_window(Selvatrix& app);

// "Ein Pfad mit der angegebenen Bezeichnung existiert bereits."; returns the key.
Key show_path_exists_window(Selvatrix& app);

// The same folder once resolved ("C:\PW\.\" is "C:\PW\"); paths that do not
// resolve are the same when their texts are.
bool same_folder(Selvatrix& app, const Text& a, const Text& b);

// "Mit »ESC« ins Menü des Datenpfad-Managers." on row 21.
void show_path_menu_hint(Selvatrix& app);

// A help window of the data-path manager: white on blue, " Hilfe " at the
// top left and what it helps with at the top right. The caller fills and closes it.
void open_help_window(Selvatrix& app, int top, int left, int rows, int columns, const Text& topic);

// Where the manager's wait window stands: white on blue, at its row.
inline WaitPlace path_wait_place(int top) {
    return {.top = top, .left = 23, .columns = 36, .attr = colour_attribute(15, 1)};
}

// `path` becomes the data path in use: the program holds its folder, its
// counters are read, the profile keeps it and the counters are shown. Given
// up on the way (Esc in a problem box), the path and folder in use before
// stay in use.
void take_up_data_path(Selvatrix& app, Text path, FolderLock folder);

// Edits a path in a field until its folder exists (or, for a new one, does
// not); the window for the other case lets the user probe again or edit
// again. Nothing when the user leaves with Esc.
struct PathQuestion {
    FieldPlace field;
    ColourPair shown;                          // the normalised path, padded to 54
    bool esc_leaves = true;                    // otherwise Esc edits again
    std::function<bool(const Text&)> refused;  // a normalised path edited again; may be empty
    bool new_folder = false;                   // the folder must not exist yet
};
std::optional<Text> ask_path(Selvatrix& app, Text& entry, const PathQuestion& question);

// Shows a normalised path over its field, padded to 54.
void show_path(Selvatrix& app, const FieldPlace& field, ColourPair colours, const Text& path);
