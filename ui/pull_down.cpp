/*
 * Runs a pull-down menu and reports how it was left and with which entry. Each label is first
 * split into its text and its hot letter; the window is then sized and filled, and a loop moves
 * the inverse bar until a hot letter, Enter, Esc or, where the frame allows it, a left or right
 * arrow ends it. The bar is drawn straight to the screen over the text the window already holds.
 */
#include "ui/pull_down.h"

#include <algorithm>

#include "ui/message_box.h"

namespace {

// A label without its tildes, and where its hot letter stands.
struct Entry {
    Text text;
    std::size_t hot = Text::npos;

    explicit Entry(const Text& label) {
        std::size_t open = label.find('~');
        // Exactly one character must stand between the tildes, otherwise the label is kept as it
        // is, without a hot letter. "Dr~u~cken" has them at 2 and 4, which gives "Drucken" with
        // hot letter 2.
        if (open == Text::npos || label.find('~', open + 1) != open + 2) {
            text = label;
            return;
        }
        text = label.substr(0, open) + label.substr(open + 1, 1) + label.substr(open + 3);
        hot = open;
    }
    char hot_letter() const { return hot == Text::npos ? '\0' : upper_ascii(text[hot]); }
};

struct Layout {
    // Both references point at objects of the caller, which must outlive the layout.
    const MenuFrame& frame;
    const std::vector<Entry>& entries;
    int entry_width;
    int window_width;

    int row(std::size_t entry) const { return frame.top + 2 * (static_cast<int>(entry) + 1); }
    int text_column() const { return frame.left + window_width - entry_width - 2; }
};

// Recolours a single character of an entry, so it has to run after the entry's text is written,
// which would cover it.
void write_hot_letter(Machine& machine, const Layout& layout, std::size_t entry, std::uint8_t attr) {
    const Entry& shown = layout.entries[entry];
    if (shown.hot == Text::npos) return;
    machine.screen.put(layout.row(entry), layout.text_column() + static_cast<int>(shown.hot),
                       Text(1, shown.text[shown.hot]), attr);
}

}  // namespace

MenuIndex pull_down_index(Machine& machine, const MenuFrame& frame, const std::vector<Text>& labels) {
    std::vector<Entry> entries(labels.begin(), labels.end());
    const std::size_t n = entries.size();
    // The first entry's width stands for all, so the labels should be equally long without their
    // tildes. The list must not be empty.
    int w = static_cast<int>(entries.front().text.size());
    Layout layout{frame, entries, w, std::max(w, static_cast<int>(frame.title.size())) + 4};
    std::uint8_t plain = colour_attribute(frame.colours.foreground, frame.colours.background);
    std::uint8_t inverse = colour_attribute(frame.colours.background, frame.colours.foreground);

    WindowStack& windows = machine.windows;
    windows.open(frame.top, frame.left, 2 * static_cast<int>(n) + 3, layout.window_width, plain, frame.frame,
                 frame.shadow);
    windows.title(2, frame.title);
    for (std::size_t i = 0; i < n; ++i) {
        windows.print_centred(2 * (static_cast<int>(i) + 1), entries[i].text);
        write_hot_letter(machine, layout, i, inverse);
    }
    windows.title(5, " ↓ ↑ »ENTER« "_cp);

    std::optional<std::size_t> previous;
    std::size_t current = 0;
    MenuExit exit = MenuExit::Entry;
    for (;;) {
        // The old entry is restored before the new one is drawn; in a menu of one entry they are
        // the same, and the bar must win.
        if (previous) {
            machine.screen.put(layout.row(*previous), layout.text_column(), entries[*previous].text, plain);
            write_hot_letter(machine, layout, *previous, inverse);
        }
        machine.screen.put(layout.row(current), layout.text_column(), entries[current].text, inverse);
        write_hot_letter(machine, layout, current, plain);

        Key key = machine.wait_key();
        if (key == Key::Up || key == Key::Down) {
            previous = current;
            // Adding n first keeps the unsigned index from falling below zero: with 4 entries, up
            // from 0 gives 3.
            current = key == Key::Up ? (current + n - 1) % n : (current + 1) % n;
            continue;
        }
        char letter = key_letter(key);
        // Extended keys and entries without a hot letter both yield '\0'; without the test for it,
        // an arrow key would choose such an entry. If two entries share a letter, the first wins.
        auto hot = std::find_if(entries.begin(), entries.end(),
                                [&](const Entry& entry) { return letter != '\0' && entry.hot_letter() == letter; });
        if (hot != entries.end()) {
            current = static_cast<std::size_t>(hot - entries.begin());
            break;
        }
        if (frame.left_right && key == Key::Left) {
            exit = MenuExit::Left;
            break;
        }
        if (frame.left_right && key == Key::Right) {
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
    // The index counts only for an entry; the other exits return 0.
    return {exit, exit == MenuExit::Entry ? current : 0};
}
