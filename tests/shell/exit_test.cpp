/*
 * Checks the question asked before the program ends. The tests open a menu or close the title
 * window, send the key that leads to the question and, in the later ones, an answer. A run without
 * an answer leaves the question standing; "j" in either case clears the screen and ends the
 * program, and the other keys tried go back to the Ende menu.
 */
#include <gtest/gtest.h>

#include "support/harness.h"
#include "support/menu_keys.h"
#include "support/screen_checks.h"

namespace {

void expect_confirmation(const Harness& h) {
    EXPECT_TRUE(frame_at(h, 11, 14, 5, 53));
    EXPECT_EQ(h.attr(11, 14), attrs::kHint);
    EXPECT_EQ(h.attr(13, 40), attrs::kHint);
    EXPECT_TRUE(shows(h, 11, 32, " Kontrollabfrage "));
    EXPECT_TRUE(shows(h, 13, 16, "Wollen Sie »SELVA-TRIX« wirklich verlassen (j/n)?"));
    std::string rule;
    // The frame is 53 columns wide; less its two corners that leaves 51 for the bottom rule, where
    // the menus show their keys.
    for (int i = 0; i < 51; ++i) rule += "═";
    EXPECT_TRUE(shows(h, 15, 15, rule));  // no key hint
    // Cleared for function: no menu titles, no pull-down.
    EXPECT_TRUE(row_is_blank(h, 4, 2, 78));
    EXPECT_TRUE(row_is_blank(h, 9, 1, 80));
    EXPECT_FALSE(h.ended());
}

}  // namespace

TEST(Exit, EscInAnyMenuAndTheEndeEntryAskForConfirmation) {
    struct Case {
        Menu menu;
        Key key;
    };
    for (const Case& c : std::vector<Case>{{Menu::Projekte, Key::Esc},
                                           {Menu::Zuteilung, Key::Esc},
                                           {Menu::Setup, Key::Esc},
                                           {Menu::Ende, Key::Esc},
                                           {Menu::Ende, Key::character('p')},
                                           {Menu::Ende, Key::character('P')},
                                           {Menu::Ende, Key::Enter}}) {
        SCOPED_TRACE(static_cast<int>(c.menu));
        Harness h;
        // Records the entries that run; the list must stay empty, even for Ende, whose entry asks
        // instead.
        Calls calls;
        open_menu(h, c.menu);
        h.keys(c.key);
        h.run(calls.entries());
        expect_confirmation(h);
        EXPECT_TRUE(calls.list.empty());
    }
}

TEST(Exit, JEndsTheProgramOnAPlainScreen) {
    for (const char* key : {"j", "J"}) {
        Harness h;
        h.keys(Key::Enter, Key::Esc, key);
        h.run();
        ASSERT_TRUE(h.ended()) << key;
        for (int row = 1; row <= 25; ++row) {
            EXPECT_TRUE(row_is_blank(h, row, 1, 80)) << key << " row " << row;
            // ASSERT stops at the first wrong cell instead of reporting up to 2000 of them.
            for (int column = 1; column <= 80; ++column) ASSERT_EQ(h.attr(row, column), 7) << row << "," << column;
        }
    }
}

TEST(Exit, AnyOtherKeyBringsBackTheEndeMenu) {
    for (Key key : {Key::character('n'), Key::character('N'), Key::character('x'), Key::Esc, Key::Enter}) {
        Harness h;
        h.keys(Key::Enter, Key::Esc, key);
        h.run();
        EXPECT_FALSE(h.ended());
        EXPECT_TRUE(frame_at(h, 11, 30, 5, 22, "╓╖╙╜"));
        EXPECT_TRUE(shows(h, 13, 32, " Programm beenden "));
        EXPECT_EQ(h.attr(13, 32), attrs::kMenuInverted);
        // The question was reached from Projekte, yet Ende is now the open title at column 74, and
        // Projekte at column 4 is back to normal.
        EXPECT_EQ(h.attr(4, 74), attrs::kTitleOpen);
        EXPECT_EQ(h.attr(4, 4), attrs::kCommand);
        EXPECT_TRUE(shows(h, 4, 2, "  Projekte      Schüler       Zuteilung      Datenpfad       Setup      Ende  "));
    }
    // And from there the program still ends.
    Harness h;
    h.keys(Key::Enter, Key::Esc, "n", "p", "j");
    h.run();
    EXPECT_TRUE(h.ended());
}
