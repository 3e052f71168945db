/*
 * Turns what a user types into a DOS folder path and settles with the user whether that folder has
 * to exist. ask_path drives this: an entry is screened, normalised, shown over its field and
 * probed, and a problem window decides between another probe and another edit. The probe relies on
 * the closing "\" that normalise_path leaves, because it appends its file name directly.
 * take_up_data_path switches the program to a given folder and puts the former one back when the
 * user returns to the menu on the way.
 */
#include "paths/path_rules.h"

#include <filesystem>
#include <utility>

#include "shell/data_steps.h"
#include "shell/input.h"
#include "shell/status_screen.h"
#include "ui/message_box.h"

namespace {

const Text kProbeName = "XXXXXXXX.XXX"_cp;
constexpr int kShownWidth = 54;

// The folder names between "X:\" and the closing "\".
std::vector<Text> folder_names(const Text& path) {
    std::vector<Text> names;
    // Expects a normalised path. A root such as "B:\" has nothing from index 3 on and gives an
    // empty list, while "B:\X\\Y\" gives "X", "" and "Y", so a doubled "\" shows up as an empty
    // name.
    Text::size_type start = 3;
    while (start < path.size()) {
        Text::size_type end = path.find('\\', start);
        names.push_back(path.substr(start, end - start));
        start = end == Text::npos ? path.size() : end + 1;
    }
    return names;
}

}  // namespace

Text normalise_path(const Text& typed) {
    Text path = upper_ascii(typed);
    // "/" goes first, so that "B:/X" gets no second "\" inserted.
    for (char& ch : path)
        if (ch == '/') ch = '\\';
    // The order of these insertions matters, as each one relies on the length left by the one
    // before. "" first becomes "\", then "\:", then "\:\", and the last step turns the leading "\"
    // into A. "BX" becomes "BX\", "B:X\" and at last "B:\X\".
    if (path.size() == 1) path += ":\\"_cp;
    if (path.empty() || path.back() != '\\') path += '\\';
    if (path.size() < 2 || path[1] != ':') path.insert(1, 1, ':');
    if (path.size() < 3 || path[2] != '\\') path.insert(2, 1, '\\');
    // Without the cast, a CP437 byte above 127 could compare as negative and stay in place as the
    // drive.
    if (static_cast<unsigned char>(path[0]) > 'F') path[0] = 'A';
    return path;
}

bool refused_path_entry(const Text& typed) {
    if (typed.empty()) return true;
    // The drive is tested on the typed text because normalise_path would hide a wrong one: "G:\X"
    // comes out of it as "A:\X".
    char drive = upper_ascii(typed[0]);
    if (drive < 'A' || drive > 'F') return true;
    for (const Text& name : folder_names(normalise_path(typed))) {
        // Trailing blanks go first, so that ".. " is refused just like "..".
        Text trimmed = trim_right(name);
        if (trimmed.empty() || trimmed == "."_cp || trimmed == ".."_cp) return true;
    }
    return false;
}

bool is_drive_root(const Text& path) {
    return path.size() <= 3;
}

Text folder_name(const Text& path) {
    Text name(path);
    // The "\" has to go before the ":" can be the last character: "C:\" ends as "C", "C:\X\" as
    // "C:\X".
    if (!name.empty() && name.back() == '\\') name.pop_back();
    if (!name.empty() && name.back() == ':') name.pop_back();
    return name;
}

ProbeResult probe_path(Selvatrix& app, const Text& path) {
    Text probe = Text(path) + kProbeName;
    try {
        app.guard(Place::DirectoryTest, [&] {
            Drives& drives = app.machine.drives;
            // An entry of that name shows the folder exists; it stays untouched.
            if (drives.create_new_file(probe)) drives.delete_files(probe);
        });
        return ProbeResult::Exists;
    } catch (const LeaveTest& left) {
        return left.given_up ? ProbeResult::GivenUp : ProbeResult::Missing;
    }
}

Key show_missing_path_window(Selvatrix& app) {
    return show_box(app.machine, {.top = 14,
                                  .left = 12,
                                  .rows = 5,
                                  .columns = 58,
                                  .colours = app.colours[ColourGroup::Error],
                                  .title = " Problem "_cp,
                                  .lines = {{1, "Der eingestellte Pfad ist auf der aktuellen"_cp},
                                            {2, "Diskette/Platte nicht angelegt."_cp},
                                            {3, "»ENTER« für einen neuen Versuch - »ESC« zur Neueingabe"_cp}}});
}

Key show_path_exists_window(Selvatrix& app) {
    return show_box(app.machine, {.top = 14,
                                  .left = 9,
                                  .rows = 4,
                                  .columns = 63,
                                  .colours = app.colours[ColourGroup::Error],
                                  .title = " Problem "_cp,
                                  .lines = {{1, "Ein Pfad mit der angegebenen Bezeichnung existiert bereits."_cp},
                                            {2, "»ENTER« für einen neuen Versuch - »ESC« zur Neueingabe"_cp}}});
}

bool same_folder(Selvatrix& app, const Text& a, const Text& b) {
    // Equal texts need no drive access, so they match even when the folder cannot be resolved.
    if (a == b) return true;
    try {
        Drives::Resolved first = app.machine.drives.resolve(a);
        Drives::Resolved second = app.machine.drives.resolve(b);
        std::error_code ec;
        // With the error code argument a failed comparison yields false instead of throwing a
        // filesystem error.
        return first.is_directory && second.is_directory && std::filesystem::equivalent(first.host, second.host, ec);
    } catch (const DosError&) {
        return false;
    }
}

void show_path_menu_hint(Selvatrix& app) {
    show_command_hint(app, 21, 20, "Mit »ESC« ins Menü des Datenpfad-Managers."_cp);
}

void open_help_window(Selvatrix& app, int top, int left, int rows, int columns, const Text& topic) {
    WindowStack& windows = app.machine.windows;
    windows.open(top, left, rows, columns, colour_attribute(15, 1), Frame::Mixed);
    windows.title(1, " Hilfe "_cp);
    windows.title(3, topic);
}

void take_up_data_path(Selvatrix& app, Text path, FolderLock folder) {
    // The new path and folder go in first because the calls below get nothing but app. The former
    // pair is held here until both the counters and the profile are done.
    Text previous_path = std::exchange(app.data_path, path);
    FolderLock previous_folder = std::exchange(app.data_folder, std::move(folder));
    show_data_path(app);
    try {
        load_counters(app);
        save_profile(app);
    } catch (const BackToMenu&) {
        // Path and folder go back as a pair, and the rethrow tells the caller that the change did
        // not take place.
        app.data_path = std::move(previous_path);
        app.data_folder = std::move(previous_folder);
        throw;
    }
    show_counters(app);
}

void show_path(Selvatrix& app, const FieldPlace& field, ColourPair colours, const Text& path) {
    // The padding overwrites what is left of a longer text in the field.
    app.machine.screen.put(field.row, field.column, pad_right(path, kShownWidth),
                           colour_attribute(colours.foreground, colours.background));
}

std::optional<Text> ask_path(Selvatrix& app, Text& entry, const PathQuestion& question) {
    const ProbeResult wanted = question.new_folder ? ProbeResult::Missing : ProbeResult::Exists;
    Text path;
    // Returns true only when path holds an accepted folder. On false, entry holds the text that
    // the next edit starts from.
    auto takes = [&](const FieldResult& result) {
        if (result.exit == FieldExit::Help) return false;
        entry = result.text;
        if (refused_path_entry(entry)) return false;
        path = normalise_path(entry);
        if (question.refused && question.refused(path)) return false;
        show_path(app, question.field, question.shown, path);
        // Any key but Esc probes the same path again, so the user can change the disk or the
        // folder in the meantime.
        for (;;) {
            ProbeResult probe = probe_path(app, path);
            if (probe == wanted) return true;
            if (probe == ProbeResult::GivenUp) return false;
            Key key = question.new_folder ? show_path_exists_window(app) : show_missing_path_window(app);
            if (key == Key::Esc) {
                // The next edit starts from the normalised form, "B:\X\" rather than the typed
                // "b:/x".
                entry = path;
                return false;
            }
        }
    };
    if (!ask_until_valid(app, entry, {.field = question.field, .esc_leaves = question.esc_leaves}, takes))
        return std::nullopt;
    return path;
}
