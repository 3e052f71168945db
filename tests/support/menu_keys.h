#pragma once
// Reaching menu entries in tests: keys that open a menu, and menu functions
// that record their calls or stop on the screen they start on.
#include <utility>
#include <vector>

#include "support/harness.h"

// The title window's key, then right arrows from "Projekte" to `menu`.
inline void open_menu(Harness& h, Menu menu) {
    h.keys(Key::Enter);
    for (int i = 0; i < static_cast<int>(menu); ++i) h.keys(Key::Right);
}

// Every entry of every menu records that it ran and returns.
struct Calls {
    std::vector<std::pair<Menu, int>> list;

    MenuTable entries() {
        MenuTable menus = selvatrix_menus();
        for (Menu menu : {Menu::Projekte, Menu::Schueler, Menu::Zuteilung, Menu::Datenpfad, Menu::Setup}) {
            std::vector<MenuRow>& rows = menus[static_cast<std::size_t>(menu)].rows;
            for (int entry = 1; entry <= static_cast<int>(rows.size()); ++entry)
                rows[static_cast<std::size_t>(entry - 1)].function = [this, menu, entry](Selvatrix&) {
                    list.emplace_back(menu, entry);
                };
        }
        return menus;
    }
};

// A menu function that waits for a key: when the keys run out there, the
// screen is the one the function started on.
inline MenuFunction waits_for_a_key() {
    return [](Selvatrix& app) { app.machine.wait_key(); };
}
