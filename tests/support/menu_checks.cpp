/*
 * Keeps the expected look of the pull-down menus as data and compares the harness's final screen
 * with it. is_open takes a shape from the table, derives the window's size and hot letter columns
 * from its texts, and checks frame, titles, entry texts and colours in that order. The first
 * mismatch ends the check with a message.
 */
#include "support/menu_checks.h"

#include "support/screen_checks.h"

const std::vector<MenuShape>& menus() {
    static const std::vector<MenuShape> shapes = {
        {Menu::Projekte,
         "Projekte",
         4,
         9,
         22,
         {"    Eingeben von Projektdaten    ", " Ändern/Löschen von Projektdaten ", "        Druck Projektliste       ",
          "        Wünsche auswerten        "},
         "ELDW"},
        {Menu::Schueler,
         "Schüler",
         18,
         7,
         23,
         {"   Eingeben von Schülerdaten    ", "  EdiTieren von Schülerdaten    ", "    Schülerdaten sortieren      ",
          "      Druck Schülerliste        ", "        DRuck Wahllisten        ", "       Wünsche editieren        "},
         "ETSDRW"},
        {Menu::Zuteilung,
         "Zuteilung",
         32,
         8,
         22,
         {"      Neue Zuteilung starten      ", "   Analyse der letzten Zuteilung  ",
          "      Manuelle Restverteilung     ", "         Schüler Umsetzen         ",
          "     Zuteilungslisten Drucken     "},
         "NAMUD"},
        {Menu::Datenpfad,
         "Datenpfad",
         47,
         8,
         25,
         {"      Aktuellen Pfad ändern     ", "      HinweisText editieren     ", "    Zusätzlichen Pfad anlegen   ",
          "          Pfad Löschen          ", " Daten zwischen Pfaden Kopieren "},
         "ATZLK"},
        {Menu::Setup, "Setup", 63, 10, 26, {"     Setup editieren      ", " Farbeinstellungen ändern "}, "SF"},
        {Menu::Ende, "Ende", 74, 11, 30, {" Programm beenden "}, "P"},
    };
    return shapes;
}

// The enum value is the index, so the table must list the menus in the enum's order, starting at
// zero.
const MenuShape& shape(Menu menu) {
    return menus()[static_cast<std::size_t>(menu)];
}

int width_of(const MenuShape& m) {
    // The entries of a menu are padded to one length, so the first stands for all: 33 characters
    // in Projekte make a window 37 wide. The 4 are a frame and a blank column on either side.
    return static_cast<int>(cp(m.entries.front()).size()) + 4;
}

int hot_column(const MenuShape& m, int entry) {
    // Converted first so that an umlaut counts as one column: the L of " Ändern/Löschen" is at
    // index 8, which gives column 22 + 2 + 8 = 32.
    Text text = cp(m.entries[static_cast<std::size_t>(entry - 1)]);
    return m.left + 2 + static_cast<int>(text.find(m.hot_keys[static_cast<std::size_t>(entry - 1)]));
}

::testing::AssertionResult is_open(const Harness& h, Menu menu, int highlighted) {
    const MenuShape& m = shape(menu);
    int n = static_cast<int>(m.entries.size());
    // Entries stand on every second row, so Projekte with 4 entries takes 11 rows, 9 to 19, with
    // its texts on rows 11, 13, 15 and 17.
    if (auto frame = frame_at(h, m.top, m.left, 2 * n + 3, width_of(m), "╓╖╙╜"); !frame) return frame;
    for (const MenuShape& other : menus()) {
        std::uint8_t want = other.menu == menu ? attrs::kTitleOpen : attrs::kCommand;
        if (h.attr(4, other.title_column) != want)
            return ::testing::AssertionFailure()
                   << other.title << " has attribute " << int(h.attr(4, other.title_column));
    }
    for (int i = 1; i <= n; ++i) {
        int row = m.top + 2 * i;
        if (auto text = shows(h, row, m.left + 2, m.entries[static_cast<std::size_t>(i - 1)]); !text) return text;
        std::uint8_t bar = i == highlighted ? attrs::kMenuInverted : attrs::kMenu;
        // The hot letter has the colours of the bar swapped, so it stands out on the highlighted
        // entry too.
        std::uint8_t hot = i == highlighted ? attrs::kMenu : attrs::kMenuInverted;
        int hot_at = hot_column(m, i);
        for (int column = m.left + 2; column < m.left + width_of(m) - 2; ++column) {
            std::uint8_t want = column == hot_at ? hot : bar;
            if (h.attr(row, column) != want)
                return ::testing::AssertionFailure()
                       << m.title << " entry " << i << " column " << column << " has attribute "
                       << int(h.attr(row, column)) << ", not " << int(want) << "\n"
                       << h.dump();
        }
    }
    return ::testing::AssertionSuccess();
}
