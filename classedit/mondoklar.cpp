/*
 * Runs the class editor from its start to the confirmed exit. Start-up reads the colours, the
 * profile and the counters in that order, since the counters are looked for under the data path
 * the profile gives. After that a loop shows the main menu and hands over to the new school year
 * or to the class selection. All steps share one Mondoklar object with the machine, the data path
 * and the open files. File work runs inside its guard, and an EndProgram thrown in any step ends
 * the run.
 */
#include "classedit/mondoklar.h"

#include "classedit/class_browse.h"
#include "classedit/editor_screen.h"
#include "classedit/menu_window.h"
#include "classedit/new_school_year.h"
#include "data/profile.h"
#include "ui/message_box.h"

namespace {

void read_colours(Mondoklar& app) {
    // The file is opened inside the guarded step, so a retry begins with a freshly opened one.
    app.colours = app.guard([&] {
        RecordFile file = app.machine.drives.open_record(kColourSchemePath, 2);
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
    // The lock is stored in app and not in a local variable, so it outlasts this step.
    app.guard([&] {
        app.data_folder = app.machine.drives.lock_folder(app.data_path);
        recover_data_directory(app.machine.drives, app.data_path);
    });
    // A guard of its own: a retry after a failed counter read does not lock the folder or recover
    // the data again.
    app.guard([&] {
        RecordFile file = open_counter_file(app.machine.drives, app.data_path);
        for (Counter counter : {Counter::Projects, Counter::Students, Counter::Wishes, Counter::Allocated})
            app.counters[counter] = read_counter(file, counter);
    });
}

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
    // The title window stays up while the files are read and closes only at a key press.
    machine.wait_key();
    machine.windows.close();
}

// The values are the item numbers choose_from_menu returns, with its 0 for Esc as Leave.
enum class MainChoice { Leave = 0, NewSchoolYear = 1, EditClass = 2 };

MainChoice main_menu(Mondoklar& app) {
    print_heading(app, 32, "H a u p t m e n ü"_cp);
    MenuWindow menu{
        " HAUPTMENÜ "_cp,
        "NBV"_cp,
        9,
        15,
        {7, 1},
        {"   Neues Schuljahr - Schülerdaten übernehmen   "_cp, "     Bearbeiten einer Klasse/eines Kurses      "_cp,
         " Verlassen von MONDO-KLAR und Rückkehr ins DOS "_cp}};
    int choice = choose_from_menu(app.machine, menu);
    // Item 3 has no enumerator and is mapped by hand; 0, 1 and 2 can be cast as they are.
    return choice == 3 ? MainChoice::Leave : static_cast<MainChoice>(choice);
}

bool confirm_exit(Mondoklar& app) {
    // The files are closed before the question, so after a "no" the menu goes on without them and
    // open_editor_files has to open them again.
    app.close_files();
    app.machine.screen.cursor.visible = false;
    Box box{11,
            15,
            5,
            51,
            {15, 1},
            " Sicherheitsabfrage "_cp,
            {{2, "Wollen Sie »MONDO-KLAR« wirklich verlassen j/n?"_cp}},
            Text()};
    return ask_yes(app.machine, box);
}

}  // namespace

void open_editor_files(Mondoklar& app) {
    app.close_files();
    app.counter_file = app.guard([&] { return open_counter_file(app.machine.drives, app.data_path); });
    // Guarded apart from the counter file, which stays open if this step is retried.
    app.student_file = app.guard([&] { return open_student_file(app.machine.drives, app.data_path); });
}

DataChange open_change(Mondoklar& app) {
    return app.guard([&] { return DataChange(app.machine.drives, app.data_path); });
}

void commit_change(Mondoklar& app, DataChange& change) {
    app.guard([&] { change.commit(); });
}

void run_mondoklar(Machine& machine) {
    // Declared outside the try block, so the object still exists while EndProgram is caught and is
    // destroyed on either way out.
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
