/*
 * Checks how the pull-down menus look, how keys move between and within them, and how a chosen
 * entry takes over the screen and gives it back. The first test works out its positions from the
 * MenuShape table, so it checks the rules of the layout. The entries run here are recorders or
 * small functions; after one returns, its menu must be open again with the first entry
 * highlighted.
 */
#include <gtest/gtest.h>

#include "support/harness.h"
#include "support/menu_checks.h"
#include "support/menu_keys.h"
#include "support/screen_checks.h"

TEST(Menus, EveryMenuOpensAtItsPlaceWithItsEntriesAndHotLetters) {
    for (const MenuShape& m : menus()) {
        Harness h;
        open_menu(h, m.menu);
        h.run();
        EXPECT_TRUE(is_open(h, m.menu)) << m.title;
        int n = static_cast<int>(m.entries.size());
        // Entries sit on every second row below the top. Setup with two entries opens at row 10
        // and so ends at 10 + 4 + 2 = 16.
        int bottom = m.top + 2 * n + 2;
        int w = width_of(m);
        // The hint has 13 characters, so it starts 6 to the left of the middle: for a menu 22 wide
        // at column 30 the middle is 81 / 2 = 40 and the hint begins at 34.
        EXPECT_TRUE(shows(h, bottom, (2 * m.left + w - 1) / 2 - 6, " ↓ ↑ »ENTER« ")) << m.title;
        std::string rule;
        for (int i = 0; i < w - 2; ++i) rule += "─";
        EXPECT_TRUE(shows(h, m.top, m.left + 1, rule)) << m.title;  // the empty window title
        for (int i = 1; i <= n; ++i)
            EXPECT_EQ(h.text(m.top + 2 * i, hot_column(m, i), 1), std::string(1, m.hot_keys[i - 1])) << m.title;
        // Shadow on the right.
        EXPECT_EQ(h.attr(m.top + 1, m.left + w), 0) << m.title;
        EXPECT_EQ(h.attr(bottom + 1, m.left + w), 0) << m.title;
        // The shadow is shifted to the right, so the row under the frame is still plain near the
        // left edge.
        EXPECT_EQ(h.attr(bottom + 1, m.left + 1), attrs::kWork) << m.title;
    }
}

TEST(Menus, UpAndDownMoveTheHighlightAndWrap) {
    struct Case {
        Menu menu;
        std::vector<Key> keys;
        int highlighted;
    };
    const Key up = Key::Up, down = Key::Down;
    // Projekte has 4 entries, so up from 1 gives 4 and four times down returns to 1. Setup has 2,
    // where three times down runs 2, 1, 2; the single entry of Ende stays put.
    for (const Case& c : std::vector<Case>{
             {Menu::Projekte, {down}, 2},
             {Menu::Projekte, {up}, 4},
             {Menu::Projekte, {up, down}, 1},
             {Menu::Projekte, {down, down, down, down}, 1},
             {Menu::Schueler, {up, up}, 5},
             {Menu::Schueler, {down, down, down, down, down}, 6},
             {Menu::Setup, {down, down, down}, 2},
             {Menu::Ende, {up}, 1},
             {Menu::Ende, {down, down}, 1},
             // Keys that are neither arrows nor hot keys change nothing.
             {Menu::Projekte, {down, Key::character('x'), Key::Home, Key::F1, Key::Tab}, 2},
         }) {
        Harness h;
        Calls calls;
        open_menu(h, c.menu);
        for (const Key& key : c.keys) h.keys(key);
        h.run(calls.entries());
        EXPECT_TRUE(is_open(h, c.menu, c.highlighted)) << shape(c.menu).title << " " << c.keys.size();
        EXPECT_TRUE(calls.list.empty());
    }
}

TEST(Menus, HotKeysAndEnterChooseTheirEntry) {
    struct Case {
        Menu menu;
        std::vector<Key> keys;
        int entry;
    };
    const Key enter = Key::Enter, down = Key::Down;
    auto ch = [](char c) { return Key::character(c); };
    for (const Case& c : std::vector<Case>{
             {Menu::Projekte, {ch('e')}, 1},
             {Menu::Projekte, {ch('E')}, 1},
             {Menu::Projekte, {ch('w')}, 4},
             {Menu::Projekte, {down, down, ch('l')}, 2},  // at once, without moving the bar first
             {Menu::Projekte, {down, down, enter}, 3},
             {Menu::Schueler, {ch('t')}, 2},
             {Menu::Schueler, {ch('R')}, 5},
             {Menu::Schueler, {ch('d')}, 4},
             {Menu::Zuteilung, {ch('u')}, 4},
             {Menu::Zuteilung, {ch('m')}, 3},
             {Menu::Datenpfad, {ch('k')}, 5},
             {Menu::Datenpfad, {ch('t')}, 2},
             {Menu::Setup, {ch('f')}, 2},
             {Menu::Setup, {enter}, 1},
         }) {
        Harness h;
        // The counts let the rows of the table pass the guards. With 4 of 5 allocated "m" still
        // has a student to place, where 5 of 5 would bring up a box and leave the list empty.
        h.counters(3, 5, 5, 4);
        Calls calls;
        open_menu(h, c.menu);
        for (const Key& key : c.keys) h.keys(key);
        h.run(calls.entries());
        ASSERT_EQ(calls.list.size(), 1u) << shape(c.menu).title << " entry " << c.entry;
        EXPECT_EQ(calls.list[0], std::make_pair(c.menu, c.entry));
        // Back in the same menu, highlight on entry 1.
        EXPECT_TRUE(is_open(h, c.menu));
    }
}

// Extended keys whose scan code is also a hot letter switch or move instead.
TEST(Menus, ArrowsAreNoHotKeys) {
    struct Case {
        Menu menu;
        Key key;
        Menu now_open;
        int highlighted;
    };
    for (const Case& c : std::vector<Case>{
             {Menu::Datenpfad, Key::Left, Menu::Zuteilung, 1},   // scan code "K"
             {Menu::Zuteilung, Key::Right, Menu::Datenpfad, 1},  // scan code "M"
             {Menu::Ende, Key::Down, Menu::Ende, 1},             // scan code "P"
         }) {
        Harness h;
        // With these counts "m" and "k" would run if an arrow were taken for a letter, and the
        // recorder would show it.
        h.counters(3, 5, 5, 4);
        Calls calls;
        open_menu(h, c.menu);
        h.keys(c.key);
        h.run(calls.entries());
        EXPECT_TRUE(calls.list.empty()) << shape(c.menu).title;
        EXPECT_TRUE(is_open(h, c.now_open, c.highlighted)) << shape(c.menu).title;
    }
}

TEST(Menus, TheRingWrapsAtBothEnds) {
    {
        Harness h;
        // Enter closes the title window, which leaves Projekte open; one step left from there goes
        // round to Ende.
        h.keys(Key::Enter, Key::Left);
        h.run();
        EXPECT_TRUE(is_open(h, Menu::Ende));
    }
    {
        Harness h;
        open_menu(h, Menu::Ende);
        h.keys(Key::Right);
        h.run();
        EXPECT_TRUE(is_open(h, Menu::Projekte));
    }
    {
        Harness h;
        h.keys(Key::Enter, Key::Left, Key::Left);
        h.run();
        EXPECT_TRUE(is_open(h, Menu::Setup));
    }
}

TEST(Menus, EntryNotBuiltYetReturnsToItsMenuAtOnce) {
    Harness h;
    open_menu(h, Menu::Setup);
    // Down first moves the highlight to entry 2, so finding it on 1 afterwards shows that the menu
    // was opened anew.
    h.keys(Key::Down, "f");
    h.run(MenuEntries{});
    EXPECT_TRUE(is_open(h, Menu::Setup, 1));
    EXPECT_TRUE(shows(h, 4, 2, "  Projekte      Schüler       Zuteilung      Datenpfad       Setup      Ende  "));
}

TEST(Menus, FunctionStartsOnAClearedWorkAreaWithoutMenuTitles) {
    Harness h;
    MenuEntries entries;
    entries.create_path = waits_for_a_key();
    open_menu(h, Menu::Datenpfad);
    h.keys("z");
    h.run(entries);
    EXPECT_TRUE(row_is_blank(h, 4, 2, 78));
    EXPECT_EQ(h.attr(4, 4), attrs::kCommand);
    // The titles are gone but the row keeps its colour, also at column 47, where the Datenpfad
    // title had been highlighted.
    EXPECT_EQ(h.attr(4, 47), attrs::kCommand);
    for (int row = 6; row <= 21; ++row) {
        EXPECT_TRUE(row_is_blank(h, row, 1, 80)) << row;
        EXPECT_EQ(h.attr(row, 40), attrs::kWork) << row;
    }
    EXPECT_TRUE(shows(h, 23, 26, "A:\\DATEN\\"));
}

TEST(Menus, AfterAFunctionTheScreenIsRedrawnAndItsMenuOpensAgain) {
    Harness h;
    h.counters(7, 0, 0, 0);
    MenuEntries entries;
    entries.change_colours = [](Selvatrix& app) {
        // Spoils each cell, leaves a window open and changes a counter and the path, so that
        // whatever is not redrawn or closed afterwards shows up. The project count started at 7,
        // so an 8 comes from the value changed here.
        for (int row = 1; row <= 25; ++row) app.machine.screen.fill(row, 1, 80, 'x', 0x4E);
        app.machine.windows.open(8, 8, 5, 20, 0x1F, Frame::Double);
        app.counters.projects = 8;
        app.data_path = "C:\\"_cp;
    };
    open_menu(h, Menu::Setup);
    h.keys("f");
    h.run(entries);
    EXPECT_TRUE(is_open(h, Menu::Setup));
    EXPECT_EQ(h.machine().windows.depth(), 1u);
    EXPECT_TRUE(shows(h, 2, 1, "║ Version 3.6  (10/1990) │  » S E L V A - T R I X «  │    Stand: 05.03.1990    ║"));
    EXPECT_TRUE(shows(h, 23, 1, " Aktueller Zugriffspfad: C:\\ "));
    EXPECT_TRUE(shows(h, 25, 1, " Projekte:   8 "));
    EXPECT_TRUE(row_is_blank(h, 24, 1, 80));
    EXPECT_TRUE(row_is_blank(h, 7, 1, 80));
    EXPECT_EQ(h.attr(7, 1), attrs::kWork);
}
