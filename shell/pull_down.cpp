/*
 * Shows a framed menu, moves a bar through its entries and returns how the user left it. Entries
 * are numbered from 1 throughout, with 0 standing for no entry, while the vectors behind them
 * count from 0. Each turn of the loop redraws the entry just left and the current one, then waits
 * for a key, so the key branches only set numbers and draw nothing.
 */
#include "shell/pull_down.h"

#include <algorithm>

#include "platform/cp437.h"

namespace {

struct Layout {
    const PullDown& menu;
    int entry_width;
    int window_width;

    // Entries stand on every second row: with top 5, entry 1 is on row 7 and entry 3 on row 11.
    int row(int entry) const { return menu.top + 2 * entry; }
    int text_column() const { return menu.left + window_width - entry_width - 2; }
};

// The hot letter of an entry: its first occurrence, case-sensitive.
void write_hot_letter(Machine& machine, const Layout& layout, int entry, std::uint8_t attr) {
    const PullDown& menu = layout.menu;
    if (menu.hot_keys.empty()) return;
    const Text& text = menu.entries[static_cast<std::size_t>(entry - 1)];
    char letter = menu.hot_keys[static_cast<std::size_t>(entry - 1)];
    auto found = text.find(letter);
    if (found == Text::npos) return;
    int p = static_cast<int>(found) + 1;
    // This is text_column() - 1 + p, with p counted from 1. With left 10, entries of 10 characters
    // and a window of 14, the text starts at column 12, and a hot letter in third place is put at
    // 14.
    machine.screen.put(layout.row(entry), menu.left + layout.window_width - layout.entry_width - 3 + p, Text(1, letter),
                       attr);
}

}  // namespace

MenuChoice pull_down(Machine& machine, const PullDown& menu) {
    int n = static_cast<int>(menu.entries.size());
    // Needs at least one entry, and all of them as wide as the first, since its width places every
    // row.
    int w = static_cast<int>(menu.entries.front().size());
    Layout layout{menu, w, std::max(w, static_cast<int>(menu.title.size())) + 4};
    std::uint8_t plain = colour_attribute(menu.colours.foreground, menu.colours.background);
    std::uint8_t inverse = colour_attribute(menu.colours.background, menu.colours.foreground);

    WindowStack& windows = machine.windows;
    windows.open(menu.top, menu.left, 2 * n + 3, layout.window_width, plain, Frame::Mixed, Shadow::Right);
    windows.title(2, menu.title);
    for (int i = 1; i <= n; ++i) {
        windows.print_centred(2 * i, menu.entries[static_cast<std::size_t>(i - 1)]);
        write_hot_letter(machine, layout, i, inverse);
    }
    windows.title(5, Text(" \x19 \x18"_cp) + " »ENTER« "_cp);

    int previous = 0;
    int current = 1;
    MenuExit exit = MenuExit::Entry;
    for (;;) {
        // The old entry is drawn before the new one. In a menu of one entry both are the same, and
        // the other order would leave it without the bar.
        if (previous != 0) {
            machine.screen.put(layout.row(previous), layout.text_column(),
                               menu.entries[static_cast<std::size_t>(previous - 1)], plain);
            write_hot_letter(machine, layout, previous, inverse);
        }
        machine.screen.put(layout.row(current), layout.text_column(),
                           menu.entries[static_cast<std::size_t>(current - 1)], inverse);
        write_hot_letter(machine, layout, current, plain);

        Key key = machine.wait_key();
        // Folds typed letters to capitals, so hot_keys must hold capitals to be found; "e" then
        // chooses the entry of "E".
        if (!key.is_extended()) key = Key::character(upper_ascii(key.last()));
        if (key == Key::Up) {
            previous = current;
            current = current == 1 ? n : current - 1;
            continue;
        }
        if (key == Key::Down) {
            previous = current;
            current = current == n ? 1 : current + 1;
            continue;
        }
        if (!key.is_extended() && !menu.hot_keys.empty() && key.last() != '\0') {
            auto found = menu.hot_keys.find(key.last());
            if (found != Text::npos) {
                // The position in hot_keys is the entry's index, so the keys must be in the order
                // of the entries; of two equal letters the first wins.
                current = static_cast<int>(found) + 1;
                break;
            }
        }
        if (menu.left_right && key == Key::Left) {
            exit = MenuExit::Left;
            break;
        }
        if (menu.left_right && key == Key::Right) {
            exit = MenuExit::Right;
            break;
        }
        if (key == Key::Esc) {
            exit = MenuExit::Esc;
            break;
        }
        if (key == Key::Enter) break;
    }
    windows.close();
    // Only a chosen entry carries a number; after Esc, Left or Right the choice is 0, wherever the
    // bar stood.
    if (exit != MenuExit::Entry) return {exit, 0};
    return MenuChoice::chosen(current);
}
