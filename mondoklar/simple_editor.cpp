#include "mondoklar/simple_editor.h"

namespace {

bool accepted(const Key& key) {
    if (key.bytes.size() != 1) return false;
    auto code = static_cast<unsigned char>(key.bytes[0]);
    return (code >= 32 && code <= 226) || code == 238;
}

}  // namespace

Text simple_edit(Machine& machine, const Text& start_text, const SimpleField& field) {
    Screen& screen = machine.screen;
    std::uint8_t attr = colour_attribute(field.colours.foreground, field.colours.background);
    auto width = static_cast<std::size_t>(field.width);
    screen.cursor.first_scan_line = 0;
    screen.cursor.last_scan_line = 7;
    screen.cursor.visible = true;
    screen.fill(field.row, field.column, field.width, ' ', attr);
    Text text = pad_right(start_text, width);
    std::size_t position = 1;  // may stand one place behind the field
    for (;;) {
        screen.put(field.row, field.column, text, attr);
        screen.cursor.row = field.row;
        screen.cursor.column = field.column + static_cast<int>(position) - 1;
        Key key = machine.wait_key();
        bool inside = position <= width;
        if (key == Key::Enter) {
            screen.cursor.visible = false;
            return trim_right(text);
        } else if (key == Key::Backspace) {
            if (position > 1) {
                text.erase(position - 2, 1);
                text += ' ';
                --position;
            }
        } else if (key == Key::Left) {
            if (position > 1) --position;
        } else if (key == Key::Right) {
            if (position < width) ++position;
        } else if (key == Key::Del) {
            // Behind the field there is no character to delete.
            if (inside) {
                text.erase(position - 1, 1);
                text += ' ';
            }
        } else if (key == Key::Ins) {
            if (inside && text.back() == ' ') {
                text.insert(position - 1, 1, ' ');
                text.pop_back();
            }
        } else if (accepted(key)) {
            if (inside) {
                text[position - 1] = key.bytes[0];
                ++position;
            }
        }
    }
}
