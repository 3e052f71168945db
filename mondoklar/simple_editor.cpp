/*
 * Runs one input field: each pass draws the buffer's text, sets the cursor and hands the key to
 * the buffer, until Enter returns the text.
 */
#include "mondoklar/simple_editor.h"

#include "ui/field_buffer.h"

namespace {

bool accepted(const Key& key) {
    if (key.bytes.size() != 1) return false;
    // Unsigned, because letters such as ä lie above 127 and would be negative in a signed char,
    // failing the range test.
    auto code = static_cast<unsigned char>(key.bytes[0]);
    return (code >= 32 && code <= 226) || code == 238;
}

}  // namespace

Text simple_edit(Machine& machine, const Text& start_text, const FieldPlace& field) {
    Screen& screen = machine.screen;
    std::uint8_t attr = colour_attribute(field.colours.foreground, field.colours.background);
    auto width = static_cast<std::size_t>(field.width);
    screen.cursor.first_scan_line = 0;
    screen.cursor.last_scan_line = 7;
    screen.cursor.visible = true;
    screen.fill(field.row, field.column, field.width, ' ', attr);
    FieldBuffer buffer(start_text, width);
    for (;;) {
        screen.put(field.row, field.column, buffer.text(), attr);
        screen.cursor.row = field.row;
        screen.cursor.column = field.column + static_cast<int>(buffer.position()) - 1;
        Key key = machine.wait_key();
        if (key == Key::Enter) {
            screen.cursor.visible = false;
            return trim_right(buffer.text());
        }
        // The buffer gets first call on the key; what it does not take is typed only if accepted
        // admits it.
        if (!buffer.edit(key) && accepted(key)) buffer.type(key.bytes[0]);
    }
}
