// The special-character menu of the line editor (F4).
#include "text/cp437.h"
#include "ui/line_editor.h"

namespace {

// Built on the first call and kept. In CP437 each character is one byte, so an index into the text
// is an index into the menu.
const Text& special_characters() {
    static const Text characters = "àáâäåæÄÅÆèéêëÉìíîïòóôöφÖùúûüÜçÇ¢ñÑÿ¿¡@"_cp;
    return characters;
}

// Must equal the length of the text above: it bounds the indexing and the wrap-around.
constexpr int kCount = 38;

// Closes by itself after the pause, without waiting for a key; the menu below it stays open.
void show_numlock_hint(Machine& machine) {
    machine.windows.open(9, 36, 3, 40, colour_attribute(7, 1), Frame::Single);
    machine.windows.print_centred(1, "Ist Ihre »NumLock«-Taste abgeschaltet?"_cp);
    machine.pause(1000);
    machine.windows.close();
}

}  // namespace

// Returns the CP437 code of the chosen character, or 0 when the user leaves with Esc.
char special_character_menu(Machine& machine, ColourPair menu_colours) {
    Screen& screen = machine.screen;
    bool cursor_was_visible = screen.cursor.visible;
    screen.cursor.visible = false;
    const Text& characters = special_characters();
    std::uint8_t plain = colour_attribute(menu_colours.foreground, menu_colours.background);
    std::uint8_t inverse = colour_attribute(menu_colours.background, menu_colours.foreground);

    WindowStack& windows = machine.windows;
    windows.open(21, 1, 3, 79, plain, Frame::Single);
    windows.title(2, " Sonderzeichen-Menü "_cp);
    Text line;
    for (int i = 0; i < kCount; ++i) {
        if (i) line += ' ';
        line += characters[static_cast<std::size_t>(i)];
    }
    windows.print_centred(1, line);
    windows.title(5, " \x1a \x1b »TAB« »ENTER« »ESC« "_cp);

    // Has to hit the places where print_centred put the line. The 38 characters with blanks
    // between them are 75 wide, so number 1 stands in column 3 and number 38 in column 77.
    auto draw = [&](int index, std::uint8_t attr) {
        screen.put(22, 2 * index + 1, Text(1, characters[static_cast<std::size_t>(index - 1)]), attr);
    };
    char chosen = 0;
    int previous = 0;
    int selected = 1;
    for (bool done = false; !done;) {
        // The old place is redrawn first: after a key that moves nothing both are the same, and
        // the inverse drawing must come last.
        if (previous != 0) draw(previous, plain);
        draw(selected, inverse);
        previous = selected;
        switch (machine.wait_key().last()) {
            // With NumLock on, the arrow keys of the number pad send these digits, hence the hint.
            case '2':
            case '4':
            case '6':
            case '8':
                show_numlock_hint(machine);
                break;
            case key_code::kTab:
                // Six places on, wrapping past the end: from 34 to 40 - 38 = 2, while 32 still
                // reaches 38.
                selected = selected + 6 > kCount ? selected + 6 - kCount : selected + 6;
                break;
            // The second bytes of the extended key codes: M and P are right and down, K and H left
            // and up, G and O Home and End.
            case 'M':
            case 'P':
                selected = selected == kCount ? 1 : selected + 1;
                break;
            case 'H':
            case 'K':
                selected = selected == 1 ? kCount : selected - 1;
                break;
            case 'G':
                selected = 1;
                break;
            case 'O':
                selected = kCount;
                break;
            case key_code::kEnter:
                chosen = characters[static_cast<std::size_t>(selected - 1)];
                done = true;
                break;
            case key_code::kEsc:
                done = true;
                break;
            default:
                break;
        }
    }
    windows.close();
    // Put back as it was found, since the caller may have had the cursor hidden.
    screen.cursor.visible = cursor_was_visible;
    return chosen;
}
