/*
 * Shows the options in a framed window and lets the keys move a blinking highlight and flip
 * settings until Enter or Esc. Small lambdas draw a label or a mark, and the loop redraws just the
 * part a key has changed. Options count from 1, which makes an option's number its line in the
 * window as well.
 */
#include "ui/option_dialog.h"

#include "ui/geometry.h"

namespace {

constexpr int kHintRow = 21;
const Text kOnMark = "√"_cp;
const Text kOffMark = "-"_cp;

const Text kKeyHint = "↑ ↓ - → ← zum Einstellen der Optionen - »ENTER« »ESC«"_cp;

}  // namespace

bool run_option_dialog(Machine& machine, const ColourScheme& colours, const OptionDialog& dialog) {
    const ColourPair command = colours[ColourGroup::Command];
    const std::uint8_t plain = colour_attribute(command.foreground, command.background);
    const std::uint8_t blinking = colour_attribute(command.foreground + 16, command.background);
    const int count = static_cast<int>(dialog.rows.size());
    const int width = dialog.label_width;
    // The window is label_width + 5 wide, so centring the label in 75 columns centres the window
    // in 80. A width of 31 gives (75 - 31) / 2 + 1 = 23, and the 36 columns end at 58.
    const int left = rounded_centre_column(75, width);

    machine.screen.put(kHintRow, 14, kKeyHint, plain);
    WindowStack& windows = machine.windows;
    windows.open(dialog.top, left, count + 2, width + 5, plain, Frame::Single);
    auto row = [&](int option) -> const OptionRow& { return dialog.rows[static_cast<std::size_t>(option - 1)]; };
    auto label = [&](int option) { return pad_right(row(option).label, width); };
    auto show_label = [&](int option, std::uint8_t attr) {
        machine.screen.put(dialog.top + option, left + 2, label(option), attr);
    };
    // The label fills interior columns 2 to width + 1, so the mark stands directly behind it.
    auto show_mark = [&](int option) { windows.print_at(option, width + 2, row(option).on ? kOnMark : kOffMark); };
    for (int option = 1; option <= count; ++option) {
        windows.print_at(option, 2, label(option));
        show_mark(option);
    }

    // The first label is highlighted before any key is read, so the dialog needs at least one row.
    int current = 1;
    for (;;) {
        show_label(current, blinking);
        char key = machine.wait_key().last();
        if (key == 'K' || key == 'M' || key == '+' || key == '-') {
            // This refers to the caller's own variable, so the change holds at once and Esc does
            // not take it back.
            bool& setting = row(current).on;
            setting = !setting;
            show_mark(current);
        } else if (key == 'H' || key == 'P') {
            show_label(current, plain);
            // Both ends wrap: with three options, up from 1 goes to 3 and down from 3 to 1.
            current = key == 'H' ? (current == 1 ? count : current - 1) : (current == count ? 1 : current + 1);
        } else if (key == key_code::kEnter || key == key_code::kEsc) {
            windows.close();
            const ColourPair work = colours[ColourGroup::Work];
            machine.screen.fill(kHintRow, 1, 79, ' ', colour_attribute(work.foreground, work.background));
            return key == key_code::kEnter;
        }
    }
}
