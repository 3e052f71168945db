/*
 * Runs the class editor from its title screen to the confirmed exit. start_up loads colours, data
 * path and counters into one Mondoklar object, which the menu's parts then share for the whole
 * run. File steps go through app.guard, so a failed read can be tried again. After that the main
 * menu returns until the user confirms leaving, or EndProgram is thrown from any step.
 */
#include "mondoklar/mondoklar.h"

#include "data/profile.h"
#include "mondoklar/class_browse.h"
#include "mondoklar/editor_screen.h"
#include "mondoklar/mondoklar_app.h"
#include "mondoklar/new_school_year.h"
#include "ui/message_box.h"
#include "ui/pull_down.h"

namespace {

void read_colours(Mondoklar& app) {
    app.colours = app.guard([&] {
        RecordView file = app.machine.drives.view_records(kColourSchemePath, 2);
        return read_colour_scheme(file, mondoklar_default_colours());
    });
}

void open_title_window(Mondoklar& app) {
    WindowStack& windows = app.machine.windows;
    windows.open(6, 15, 13, 52, colour_attribute(15, 1), Frame::Mixed, Shadow::Left, true);
    windows.title(2, "» M O N D O - K L A R «"_cp);
    windows.print_centred(2, "Der Klasseneditor Version 1.2"_cp);
    windows.print_centred(4, "zur Selvatrix-Kursplaner »SELVA-TRIX«"_cp);
}

// The profile has no defaults here: a missing file or line is an error, and a
// retry reads the file again from its start. Only the data path is used.
void read_profile(Mondoklar& app) {
    app.data_path = app.guard([&] {
        ProfileReader profile(app.machine.drives.open_input(kProfilePath));
        Text data_path = profile.data_path();
        profile.header_line();
        profile.grade();
        profile.grade();
        return data_path;
    });
}

// The folder is held before anything in it is finished or read. Another
// program in it ends the start (FolderBusy): the two would overwrite each
// other's records.
void load_counters(Mondoklar& app) {
    // Lock and recovery form one step, so a retry repeats both.
    app.guard([&] {
        app.data_folder = app.machine.drives.lock_folder(app.data_path);
        recover_data_directory(app.machine.drives, app.data_folder, app.data_path);
    });
    // A step of its own, so a retry reads the counters without locking the folder again. It comes
    // after the recovery, so that the counts match the records as that leaves them.
    app.guard([&] { app.counters = read_counters(view_counter_file(app.machine.drives, app.data_path)); });
}

// The order matters: the frame needs the colours, and the counters need the data path from the
// profile. The title stays up while the files are read and goes at the first key after that.
void start_up(Mondoklar& app) {
    Machine& machine = app.machine;
    app.date_text = date_text(machine.clock.now());
    machine.screen.clear(colour_attribute(7, 0));
    machine.screen.cursor.visible = false;
    read_colours(app);
    draw_frame(app);
    open_title_window(app);
    read_profile(app);
    load_counters(app);
    machine.wait_key();
    machine.windows.close();
}

enum class MainChoice { NewSchoolYear, EditClass, Leave };

// Esc leaves as the last entry does.
MainChoice main_menu(Mondoklar& app) {
    print_heading(app, 32, "H a u p t m e n ü"_cp);
    PullDown<MainChoice> menu{{.title = " HAUPTMENÜ "_cp,
                               .top = 9,
                               .left = 15,
                               .colours = {7, 1},
                               .frame = Frame::Double,
                               .shadow = Shadow::None},
                              {{"   ~N~eues Schuljahr - Schülerdaten übernehmen   "_cp, MainChoice::NewSchoolYear},
                               {"     ~B~earbeiten einer Klasse/eines Kurses      "_cp, MainChoice::EditClass},
                               {" ~V~erlassen von MONDO-KLAR und Rückkehr ins DOS "_cp, MainChoice::Leave}}};
    return choose(app.machine, menu).value_or(MainChoice::Leave);
}

// The files are closed before the question, so they are closed after a "no" as well; select_class
// opens them again when it next searches for a class.
bool confirm_exit(Mondoklar& app) {
    app.close_files();
    app.machine.screen.cursor.visible = false;
    Box box{.top = 11,
            .left = 15,
            .rows = 5,
            .columns = 51,
            .colours = {15, 1},
            .title = " Sicherheitsabfrage "_cp,
            .lines = {{2, "Wollen Sie »MONDO-KLAR« wirklich verlassen j/n?"_cp}}};
    return ask_yes(app.machine, box);
}

}  // namespace

// Leaving from the menu asks first and clears the screen; a "no" shows the menu again. EndProgram
// skips both the question and the clearing and returns to the caller as a normal end.
void run_mondoklar(Machine& machine) {
    Mondoklar app(machine);
    try {
        start_up(app);
        for (;;) {
            switch (main_menu(app)) {
                case MainChoice::NewSchoolYear:
                    new_school_year(app);
                    break;
                case MainChoice::EditClass:
                    select_class(app);
                    break;
                case MainChoice::Leave:
                    if (confirm_exit(app)) {
                        machine.screen.clear(colour_attribute(7, 0));
                        return;
                    }
                    break;
            }
        }
    } catch (const EndProgram&) {
    }
}
