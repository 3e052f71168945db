/*
 * Draws the fixed frame and gives the other parts their common ways to print, blank, ask and warn.
 * Rows and columns count from 1 on a screen 80 wide, and the colours come from the colour groups
 * held in the app, which must be set before draw_frame runs. The printing helpers write straight
 * to the screen, while the NumLock hint opens a window and closes it again.
 */
#include "mondoklar/editor_screen.h"

#include <algorithm>

#include "mondoklar/simple_editor.h"
#include "ui/message_box.h"

namespace {

// One frame row: its left corner, 78 inner characters split by two joins, its right corner.
Text frame_row(const Text& left, const Text& across, const Text& join, const Text& right) {
    // Repeats the first character of across. With joins the inside is 26 + 1 + 25 + 1 + 25 = 78,
    // so both forms give rows of 80.
    auto run = [&](int count) { return Text(static_cast<std::size_t>(count), across[0]); };
    if (join.empty()) return left + run(kFrameColumns) + right;
    return left + run(26) + join + run(25) + join + run(25) + right;
}

// The widths must stay 26, 25 and 25 characters: draw_frame puts the three texts at fixed columns,
// with the dividers in 28 and 54 right under the joins of the top row.
const Text kPurpose = " Klassen und Schülerdaten "_cp;
const Text kProgramName = "   M O N D O - K L A R   "_cp;
const Text kVersion = "   Version 1.2 (10/90)   "_cp;

}  // namespace

void draw_frame(Mondoklar& app) {
    Screen& screen = app.machine.screen;
    int background = app.colours[ColourGroup::Command].background;
    std::uint8_t command = app.attr(ColourGroup::Command);
    std::uint8_t grey = colour_attribute(7, background);
    const Text blank_row = frame_row("║"_cp, " "_cp, Text(), "║"_cp);
    const Text thin_row = frame_row("╟"_cp, "─"_cp, Text(), "╢"_cp);

    screen.put(1, 1, frame_row("╔"_cp, "═"_cp, "╤"_cp, "╗"_cp), command);
    screen.put(2, 1, "║"_cp + kPurpose + "│"_cp, command);
    screen.put(2, 29, kProgramName, colour_attribute(6, background));
    screen.put(2, 54, "│"_cp + kVersion + "║"_cp, grey);
    screen.put(3, 1, frame_row("╠"_cp, "═"_cp, "╧"_cp, "╣"_cp), grey);
    screen.put(4, 1, blank_row, grey);
    screen.put(5, 1, thin_row, grey);
    for (int row = 6; row <= 19; ++row) {
        screen.put(row, 1, blank_row, grey);
        screen.fill(row, 2, kFrameColumns, ' ', app.attr(ColourGroup::Work));
    }
    screen.put(20, 1, thin_row, grey);
    screen.put(kStatusRow, 1, blank_row, grey);
    screen.put(22, 1, frame_row("╚"_cp, "═"_cp, Text(), "╝"_cp), grey);
}

// Writes just the text given. A longer heading from before would show behind it, so callers blank
// the row when they leave.
void print_heading(Mondoklar& app, int column, const Text& text) {
    app.machine.screen.put(kHeadingRow, column, text, app.heading_attr());
}

void print_work(Mondoklar& app, int row, int column, const Text& text) {
    app.machine.screen.put(row, column, text, app.attr(ColourGroup::Work));
}

void print_command(Mondoklar& app, int row, int column, const Text& text) {
    app.machine.screen.put(row, column, text, app.attr(ColourGroup::Command));
}

Text ask_class_label_on_status_line(Mondoklar& app, const Text& question, int column, int field_column) {
    const FieldPlace field{
        .row = kStatusRow, .column = field_column, .width = 6, .colours = app.colours[ColourGroup::Input]};
    Text label;
    // An empty answer asks again, so the caller can rely on a label with at least one character.
    while (label.empty()) {
        print_command(app, kStatusRow, column, question);
        label = simple_edit(app.machine, Text(), field);
    }
    return label;
}

void blank(Mondoklar& app, int row, int column, int count, std::uint8_t attr) {
    app.machine.screen.fill(row, column, count, ' ', attr);
}

// Sizes the box to the message and centres it: 40 characters give 44 columns from column 19, with
// 18 free on either side. The longest message that fits has 76 characters, which takes all 80
// columns.
void problem_box(Mondoklar& app, const Text& message) {
    auto length = static_cast<int>(message.size());
    Box box{.top = 11,
            .left = 1 + (76 - length) / 2,
            .rows = 5,
            .columns = length + 4,
            .colours = {15, 1},
            .title = " Problem "_cp,
            .lines = {{2, message}},
            .bottom_title = " Irgendeine Taste drücken "_cp};
    show_box(app.machine, box);
}

void numlock_hint(Mondoklar& app) {
    Machine& machine = app.machine;
    machine.windows.open(9, 36, 3, 40, colour_attribute(7, 1), Frame::Single);
    machine.windows.print_centred(1, "Ist Ihre »NumLock«-Taste abgeschaltet?"_cp);
    machine.pause(1000);
    machine.windows.close();
}

void sort_list(std::vector<Text>& list) {
    std::sort(list.begin(), list.end());
}
