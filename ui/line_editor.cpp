/*
 * Runs the key loop of one input field and reports how it was left. Each round redraws the whole
 * buffer, places the cursor and waits for a key. Plain keys are sorted by the character table,
 * while extended keys move the cursor, open the menu or end the loop. The buffer holds the text
 * and the position, so the screen is only written here and not read back.
 */
#include "ui/line_editor.h"

#include <array>

#include "text/cp437.h"
#include "ui/field_buffer.h"

namespace {

// The table is built on the first call and kept. It starts with every code ignored, so a code
// outside the ranges and the three control keys does nothing in a field.
const std::array<CharacterFlag, 256>& allowed_characters() {
    static const std::array<CharacterFlag, 256> table = [] {
        std::array<CharacterFlag, 256> flags{};
        flags.fill(CharacterFlag::Ignored);
        for (char code : {key_code::kBackspace, key_code::kEnter, key_code::kEsc})
            flags[static_cast<unsigned char>(code)] = CharacterFlag::Control;
        auto typed = [&](int from, int to) {
            for (int code = from; code <= to; ++code) flags[static_cast<std::size_t>(code)] = CharacterFlag::Typed;
        };
        typed(32, 126);
        typed(128, 168);
        typed(171, 175);
        typed(224, 253);
        return flags;
    }();
    return table;
}

void show_cursor(Screen& screen, int row, int column) {
    screen.cursor.row = row;
    screen.cursor.column = column;
    screen.cursor.visible = true;
    screen.cursor.first_scan_line = 0;
    screen.cursor.last_scan_line = 7;
}

}  // namespace

CharacterFlag character_flag(unsigned char code) {
    return allowed_characters()[code];
}

FieldResult edit_field(Machine& machine, Text& start_text, const FieldPlace& field, ColourPair menu_colours) {
    Screen& screen = machine.screen;
    const auto width = static_cast<std::size_t>(field.width);
    if (start_text.size() > width) start_text.resize(width);
    std::uint8_t attr = colour_attribute(field.colours.foreground, field.colours.background);
    auto blank_field = [&] { screen.fill(field.row, field.column, field.width, ' ', attr); };
    blank_field();

    FieldBuffer buffer(start_text, width);
    FieldExit exit = FieldExit::Enter;

    for (;;) {
        screen.put(field.row, field.column, buffer.text(), attr);
        // After the last place is typed the position is width + 1: a field of width 5 at column 10
        // then shows its cursor at column 15, just behind the field.
        show_cursor(screen, field.row, field.column + static_cast<int>(buffer.position()) - 1);
        Key key = machine.wait_key();

        if (!key.is_extended()) {
            char ch = key.last();
            CharacterFlag flag = character_flag(static_cast<unsigned char>(ch));
            if (flag == CharacterFlag::Typed) {
                buffer.type(ch);
            } else if (flag == CharacterFlag::Control) {
                // Enter keeps the exit value set before the loop and leaves the text on the
                // screen; the other ways out blank the field first.
                if (ch == key_code::kEnter) break;
                if (ch == key_code::kEsc) {
                    exit = FieldExit::Esc;
                    blank_field();
                    break;
                }
                // Only three codes carry the control flag, and Enter and Esc have left the loop by
                // now, so this is Backspace.
                buffer.edit(Key::Backspace);
            }
            continue;
        }

        if (key == Key::Home) {
            buffer.home();
        } else if (key == Key::End) {
            buffer.end();
        } else if (key == Key::F1) {
            exit = FieldExit::Help;
            blank_field();
            break;
        } else if (key == Key::F4) {
            char chosen = special_character_menu(machine, menu_colours);
            // The chosen character goes straight into the buffer without a look at the character
            // table.
            if (chosen != 0) buffer.type(chosen);
        } else if (field.arrows && (key == Key::Up || key == Key::Down)) {
            exit = key == Key::Up ? FieldExit::Up : FieldExit::Down;
            blank_field();
            break;
        } else {
            // Where arrows are not allowed, Up and Down end here too, and the buffer ignores them.
            buffer.edit(key);
        }
    }

    screen.cursor.visible = false;
    if (exit == FieldExit::Esc || exit == FieldExit::Help) return {Text(), exit};
    return {trim_right(buffer.text()), exit};
}
