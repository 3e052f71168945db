/*
 * Brings the program from nothing to the finished status screen. Profile, colours, data folder and
 * counters are read behind the title window, each step relying on the ones before it. Until the
 * status screen stands, the error handler has no menu to return to and may end the program
 * instead.
 */
#include "shell/start_up.h"

#include "shell/data_folder.h"
#include "shell/data_steps.h"
#include "shell/status_screen.h"
#include "text/cp437.h"

namespace {

void open_title_window(Selvatrix& app) {
    WindowStack& windows = app.machine.windows;
    windows.open(6, 11, 12, 60, colour_attribute(15, 1), Frame::Mixed, Shadow::Left, true);
    windows.title(2, " » S E L V A - T R I X « "_cp);
    windows.print_centred(2, "Selvatrix-Kursplaner Version 3.6"_cp);
}

void read_colours(Selvatrix& app) {
    RecordView file =
        app.guard(Place::OpenColourScheme, [&] { return app.machine.drives.view_records(kColourSchemePath, 2); });
    app.colours =
        app.guard(Place::ReadColourScheme, [&] { return read_colour_scheme(file, selvatrix_default_colours()); });
}

}  // namespace

void read_profile(Selvatrix& app, const ProfilePlaces& places) {
    // Each item has its own guard: where the file ends early, the handler puts in that item's
    // default and skips the step, so the items read before it are kept.
    ProfileReader profile(app.guard(places.open, [&] { return app.machine.drives.open_input(kProfilePath); }));
    app.guard(places.path, [&] { app.data_path = profile.data_path(); });
    app.guard(places.header, [&] { app.header_line = profile.header_line(); });
    app.guard(places.lowest, [&] { app.lowest_grade = profile.grade(); });
    app.guard(places.highest, [&] { app.highest_grade = profile.grade(); });
    apply_grade_rule(app.lowest_grade, app.highest_grade);
}

void start_up(Selvatrix& app) {
    Machine& machine = app.machine;
    machine.random.seed(machine.clock.ticks());
    app.date_text = date_text(machine.clock.now());

    machine.screen.clear(colour_attribute(0, 7));
    machine.screen.cursor.visible = false;
    open_title_window(app);

    read_profile(app, kStartUpProfilePlaces);
    read_colours(app);
    // The folder comes from the profile's path. Loading the counters may still switch the path to
    // A:\, so the path is shown only after that.
    hold_data_folder(app);
    load_counters(app);

    machine.wait_key();
    machine.windows.close();

    machine.screen.clear(app.attr(ColourGroup::Work));
    draw_status_screen(app);
    show_data_path(app);
    show_counters(app);
    // Set last, because from here on giving up a failed step leads to the menu.
    app.status_screen_drawn = true;
}
