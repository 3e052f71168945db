#include "ui/line_editor.h"

#include <array>

#include "text/cp437.h"

namespace {

const std::array<CharacterFlag, 256>& allowed_characters() {
    static const std::array<CharacterFlag, 256> table = [] {
        std::array<CharacterFlag, 256> flags{};
        flags.fill(CharacterFlag::Ignored);
        for (int code : {8, 13, 27}) flags[static_cast<std::size_t>(code)] = CharacterFlag::Control;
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

    Text buffer = pad_right(start_text, width);
    FieldExit exit = FieldExit::Enter;
    std::size_t position = 1;  // 1 .. width + 1
    auto type = [&](char ch) {
        if (position <= width) buffer[position++ - 1] = ch;
    };

    for (;;) {
        screen.put(field.row, field.column, buffer, attr);
        show_cursor(screen, field.row, field.column + static_cast<int>(position) - 1);
        Key key = machine.wait_key();

        if (!key.is_extended()) {
            char ch = key.last();
            auto code = static_cast<unsigned char>(ch);
            CharacterFlag flag = character_flag(code);
            if (flag == CharacterFlag::Typed) {
                type(ch);
            } else if (flag == CharacterFlag::Control) {
                if (code == 13) break;
                if (code == 27) {
                    exit = FieldExit::Esc;
                    blank_field();
                    break;
                }
                if (position > 1) {  // backspace
                    buffer.erase(position - 2, 1);
                    buffer += ' ';
                    --position;
                }
            }
            continue;
        }

        if (key == Key::Right) {
            if (position < width) ++position;
        } else if (key == Key::Left) {
            if (position > 1) --position;
        } else if (key == Key::Home) {
            position = 1;
        } else if (key == Key::End) {
            if (position < width) {
                Text rest = buffer.substr(position);
                auto blank = rest.find(' ');
                if (blank != Text::npos && rest.find_first_not_of(' ') != Text::npos) position += blank + 1;
            }
        } else if (key == Key::Del) {
            if (position <= width) {
                buffer.erase(position - 1, 1);
                buffer += ' ';
            }
        } else if (key == Key::Ins) {
            if (position <= width && buffer.back() == ' ') {
                buffer.insert(position - 1, 1, ' ');
                buffer.pop_back();
            }
        } else if (key == Key::F1) {
            exit = FieldExit::Help;
            blank_field();
            break;
        } else if (key == Key::F4) {
            char chosen = special_character_menu(machine, menu_colours);
            if (chosen != 0) type(chosen);
        } else if (field.arrows && (key == Key::Up || key == Key::Down)) {
            exit = key == Key::Up ? FieldExit::Up : FieldExit::Down;
            blank_field();
            break;
        }
    }

    screen.cursor.visible = false;
    if (exit == FieldExit::Esc || exit == FieldExit::Help) return {Text(), exit};
    return {trim_right(buffer), exit};
}
