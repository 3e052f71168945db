/*
 * Ties a stack window to an object's lifetime: the constructor sizes, opens and shows it, the
 * destructor closes it unless an exception is unwinding.
 */
#include "ui/wait_window.h"

#include <algorithm>
#include <exception>

#include "ui/geometry.h"

WaitWindow::WaitWindow(Machine& machine, std::initializer_list<Text> lines, WaitPlace place)
    : machine_(machine), exceptions_at_open_(std::uncaught_exceptions()) {
    if (place.columns == 0)
        for (const Text& line : lines) place.columns = std::max(place.columns, static_cast<int>(line.size()) + 4);
    // Centring needs the final width, so columns is settled first.
    if (place.left == 0) place.left = rounded_centre_column(kColumns, place.columns);
    WindowStack& windows = machine.windows;
    windows.open(place.top, place.left, static_cast<int>(lines.size()) + 2, place.columns, place.attr, Frame::Single);
    int line_number = 1;
    for (const Text& line : lines) windows.print_centred(line_number++, line);
    machine.show();
}

WaitWindow::~WaitWindow() {
    // Comparing counts, not testing for zero, lets a window made during an earlier unwinding still
    // close. close() takes the top window, so later ones must be gone.
    if (std::uncaught_exceptions() == exceptions_at_open_) machine_.windows.close();
}
