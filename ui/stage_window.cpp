/*
 * Sizes a single-framed window to its lines, opens it on the machine's window stack, prints the
 * lines and then shows the screen.
 */
#include "ui/stage_window.h"

#include <algorithm>

#include "ui/geometry.h"

void open_stage_window(Machine& machine, int left, int columns, std::initializer_list<Text> lines) {
    WindowStack& windows = machine.windows;
    windows.open(12, left, static_cast<int>(lines.size()) + 2, columns, colour_attribute(7, 1), Frame::Single);
    int line_number = 1;
    for (const Text& line : lines) windows.print_centred(line_number++, line);
    machine.show();
}

void open_stage_window(Machine& machine, std::initializer_list<Text> lines) {
    int columns = 0;
    // Four extra columns hold both frame sides and a blank beside each: ten characters give 14
    // columns.
    for (const Text& line : lines) columns = std::max(columns, static_cast<int>(line.size()) + 4);
    open_stage_window(machine, rounded_centre_column(kColumns, columns), columns, lines);
}
