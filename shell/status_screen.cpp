/*
 * Paints the fixed frame of the screen and the values in it, and saves the profile. Rows 1 to 5
 * hold the head with the menu bar, rows 22 to 25 the data path and the counters; rows 6 to 21
 * belong to the running function. draw_status_screen resets the values, so show_data_path and
 * show_counters have to follow it.
 */
#include "shell/status_screen.h"

#include "data/number_field.h"
#include "text/cp437.h"
#include "ui/geometry.h"

namespace {

// The bars stand in columns 26 and 54, under the joints of row 1. The blanks after "Stand:" leave
// columns 66 to 79 for the date.
const Text kVersionLine = "║ Version 3.6  (10/1990) │  » S E L V A - T R I X «  │    Stand:               ║"_cp;

Text repeat(const Text& ch, int count) {
    Text out;
    for (int i = 0; i < count; ++i) out += ch;
    return out;
}

// Takes the counters as a parameter so that the frame can be drawn with fresh ones before the
// program's own are shown.
void show_counter_values(Selvatrix& app, const Counters& counters) {
    Screen& screen = app.machine.screen;
    std::uint8_t numbers = app.inverted(ColourGroup::Work);
    screen.put(25, 12, number_field(counters.projects, 3), numbers);
    screen.put(25, 32, number_field(counters.students, 4), numbers);
    screen.put(25, 53, number_field(counters.wishes, 4), numbers);
    screen.put(25, 76, number_field(counters.allocated, 4), numbers);
}

}  // namespace

int centred_column(int length) {
    return rounded_centre_column(kColumns, length);
}

void draw_status_screen(Selvatrix& app) {
    Screen& screen = app.machine.screen;
    std::uint8_t command = app.attr(ColourGroup::Command);
    std::uint8_t work = app.attr(ColourGroup::Work);
    screen.put(1, 1, "╔"_cp + repeat("═"_cp, 24) + "╤"_cp + repeat("═"_cp, 27) + "╤"_cp + repeat("═"_cp, 25) + "╗"_cp,
               command);
    screen.put(2, 1, kVersionLine, command);
    // Has to come after the version line, whose blanks would wipe the date out.
    screen.put(2, 66, app.date_text, command);
    screen.put(3, 1, "╟"_cp + repeat("─"_cp, 24) + "┴"_cp + repeat("─"_cp, 27) + "┴"_cp + repeat("─"_cp, 25) + "╢"_cp,
               command);
    screen.put(4, 1, "║"_cp + Text(78, ' ') + "║"_cp, command);
    screen.put(5, 1, "╚"_cp + repeat("═"_cp, 78) + "╝"_cp, command);
    screen.put(22, 1, repeat("─"_cp, 80), work);
    screen.fill(23, 1, 80, ' ', work);
    screen.put(23, 2, "Aktueller Zugriffspfad:"_cp, work);
    screen.fill(24, 1, 80, ' ', work);
    screen.fill(25, 1, 80, ' ', work);
    screen.put(25, 2, "Projekte:"_cp, work);
    screen.put(25, 23, "Schüler:"_cp, work);
    screen.put(25, 44, "Wünsche:"_cp, work);
    screen.put(25, 65, "Zugeteilt:"_cp, work);
    show_counter_values(app, Counters{});
    screen.cursor.visible = false;
}

void show_data_path(Selvatrix& app) {
    // Padded to 54 columns, the bar ends at column 79 and a shorter path covers all of a longer
    // one.
    app.machine.screen.put(23, 26, pad_right(app.data_path, 54), app.inverted(ColourGroup::Work));
}

void show_counters(Selvatrix& app) {
    show_counter_values(app, app.counters);
}

void show_screen_title(Selvatrix& app, const Text& title) {
    ColourPair work = app.colours[ColourGroup::Work];
    // Bright white only where the background has the lower colour number: 7 on 1 becomes 15 on 1,
    // while 0 on 7 stays as it is.
    int foreground = work.background < work.foreground ? 15 : work.foreground;
    app.machine.screen.put(7, centred_column(static_cast<int>(title.size())), title,
                           colour_attribute(foreground, work.background));
}

void clear_for_function(Selvatrix& app) {
    Screen& screen = app.machine.screen;
    // Columns 1 and 80 are left out to keep the frame's sides. The titles of the menu bar go too,
    // so the bar must be drawn again afterwards.
    screen.fill(4, 2, 78, ' ', app.attr(ColourGroup::Command));
    for (int row = 6; row <= 21; ++row) screen.fill(row, 1, 80, ' ', app.attr(ColourGroup::Work));
    screen.cursor.visible = false;
}

void show_command_hint(Selvatrix& app, int row, int column, const Text& text) {
    app.machine.screen.put(row, column, text, app.attr(ColourGroup::Command));
}

void blank_span(Selvatrix& app, int row, int column, int count) {
    app.machine.screen.fill(row, column, count, ' ', app.attr(ColourGroup::Work));
}

void save_profile(Selvatrix& app) {
    save_profile(app, app.data_path);
}

// Writes the given path without touching app.data_path. The file is replaced as a whole, so the
// header line and grades in app must be right even when only the path changes.
void save_profile(Selvatrix& app, const Text& data_path) {
    Profile profile{.data_path = data_path,
                    .header_line = app.header_line,
                    .lowest_grade = app.lowest_grade,
                    .highest_grade = app.highest_grade};
    app.guard(Place::SaveProfile,
              [&] { app.machine.drives.write_whole_file(kProfilePath, profile_file_text(profile)); });
}
