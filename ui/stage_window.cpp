#include "ui/stage_window.h"

void open_stage_window(Machine& machine, int left, int columns, std::initializer_list<std::string> lines) {
    WindowStack& windows = machine.windows;
    windows.open(12, left, static_cast<int>(lines.size()) + 2, columns, colour_attribute(7, 1), Frame::Single);
    int line_number = 1;
    for (const std::string& line : lines) windows.print_centred(line_number++, line);
    machine.show();
}
