/*
 * Shows a menu in its own window and returns the number of the chosen item, counted from 1, or 0
 * for Esc. Enter takes the item under the bar, a hot key takes its item at once, and the arrow
 * keys move the bar by drawing the old item in normal colours and then the new one as the bar. The
 * window closes before the choice is returned.
 */
#include "classedit/menu_window.h"

#include "ui/message_box.h"

namespace {

class MenuDrawing {
  public:
    MenuDrawing(Machine& machine, const MenuWindow& menu) : machine_(machine), menu_(menu) {}

    void open() {
        auto count = static_cast<int>(menu_.items.size());
        // The first item sets the width for the whole menu, so there must be at least one, and a
        // longer item further down would not fit. The 4 are the frame and one blank on each side.
        int width = static_cast<int>(menu_.items.front().size()) + 4;
        machine_.windows.open(menu_.row, menu_.column, 2 * count + 3, width, normal(), Frame::Double);
        machine_.windows.title(2, menu_.title);
        for (int item = 1; item <= count; ++item) draw(item, false);
        machine_.windows.title(5, " ↓ ↑ »ENTER« "_cp);
    }

    // An item in normal colours with its hot key swapped, or as the bar the other way round.
    void draw(int item, bool current) {
        const Text& text = menu_.items[static_cast<std::size_t>(item - 1)];
        WindowStack& windows = machine_.windows;
        int start = (2 * windows.left() + windows.columns()) / 2 - static_cast<int>(text.size()) / 2;
        // Items take every other row: 4 items make a window of 11 rows with text 2, 4, 6 and 8
        // below its top.
        int row = windows.top() + 2 * item;
        machine_.screen.put(row, start, text, current ? swapped() : normal());
        if (menu_.hot_keys.empty()) return;
        // The letters stand in the order of the items, one for each. The first place in the text
        // that matches, case included, is coloured.
        char letter = menu_.hot_keys[static_cast<std::size_t>(item - 1)];
        auto at = text.find(letter);
        if (at != Text::npos)
            machine_.screen.put(row, start + static_cast<int>(at), Text(1, letter), current ? normal() : swapped());
    }

  private:
    std::uint8_t normal() const { return colour_attribute(menu_.colours.foreground, menu_.colours.background); }
    std::uint8_t swapped() const { return colour_attribute(menu_.colours.background, menu_.colours.foreground); }

    Machine& machine_;
    const MenuWindow& menu_;
};

int menu_key(const MenuWindow& menu, const Key& key, int current) {
    auto count = static_cast<int>(menu.items.size());
    // The bar wraps round at both ends; with a single item it stays, and the caller redraws
    // nothing.
    if (key == Key::Up) return current == 1 ? count : current - 1;
    if (key == Key::Down) return current == count ? 1 : current + 1;
    return current;
}

}  // namespace

int choose_from_menu(Machine& machine, const MenuWindow& menu) {
    MenuDrawing drawing(machine, menu);
    drawing.open();
    int current = 1;
    drawing.draw(current, true);
    int choice = -1;
    while (choice < 0) {
        Key key = machine.wait_key();
        char letter = key_letter(key);
        auto hot = letter ? menu.hot_keys.find(letter) : Text::npos;
        if (key == Key::Enter) {
            choice = current;
        } else if (key == Key::Esc) {
            choice = 0;
        } else if (hot != Text::npos) {
            choice = static_cast<int>(hot) + 1;
        } else if (int next = menu_key(menu, key, current); next != current) {
            drawing.draw(current, false);
            current = next;
            drawing.draw(current, true);
        }
    }
    machine.windows.close();
    return choice;
}
