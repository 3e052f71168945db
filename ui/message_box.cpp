/*
 * Draws a box and turns the key pressed in it into an answer. Every function that waits opens the
 * box once and closes it once before it returns, so the window stack is left as it was found. They
 * differ in which keys they accept.
 */
#include "ui/message_box.h"

#include "text/cp437.h"

void open_box(Machine& machine, const Box& box) {
    WindowStack& windows = machine.windows;
    windows.open(box.top, box.left, box.rows, box.columns,
                 colour_attribute(box.colours.foreground, box.colours.background), box.frame);
    if (!box.title.empty()) windows.title(2, box.title);
    for (const BoxLine& line : box.lines) {
        if (line.column == 0)
            windows.print_centred(line.line, line.text);
        else
            windows.print_at(line.line, line.column, line.text);
    }
    if (!box.bottom_title.empty()) windows.title(5, box.bottom_title);
}

Key show_box(Machine& machine, const Box& box) {
    open_box(machine, box);
    Key key = machine.wait_key();
    machine.windows.close();
    return key;
}

bool ask_yes(Machine& machine, const Box& box) {
    // The first key decides: anything but J, an extended key included, counts as no.
    return key_letter(show_box(machine, box)) == 'J';
}

bool ask_j_or_n(Machine& machine, const Box& box) {
    open_box(machine, box);
    // The box stays open over refused keys and is closed only on the way out.
    for (;;) {
        char answer = key_letter(machine.wait_key());
        if (answer == 'J' || answer == 'N') {
            machine.windows.close();
            return answer == 'J';
        }
    }
}

bool ask_enter_or_esc(Machine& machine, const Box& box) {
    open_box(machine, box);
    for (;;) {
        Key key = machine.wait_key();
        if (key == Key::Enter || key == Key::Esc) {
            machine.windows.close();
            return key == Key::Enter;
        }
    }
}
