#pragma once
// The ring of six pull-down menus, their guards, the dispatch of every entry
// and the exit confirmation.
#include <array>
#include <functional>

#include "shell/selvatrix.h"

enum class Menu { Projekte = 0, Schueler, Zuteilung, Datenpfad, Setup, Ende };

using MenuFunction = std::function<void(Selvatrix&)>;

// The function of every entry, by menu and entry number 1..6; an empty one
// is not built yet and returns to its menu at once.
struct MenuEntries {
    std::array<std::array<MenuFunction, 6>, 6> functions;
    MenuFunction& at(Menu menu, int entry) {
        return functions[static_cast<std::size_t>(menu)][static_cast<std::size_t>(entry - 1)];
    }
    const MenuFunction& at(Menu menu, int entry) const {
        return functions[static_cast<std::size_t>(menu)][static_cast<std::size_t>(entry - 1)];
    }
};

// Runs SELVA-TRIX from its start to its end.
void run_selvatrix(Machine& machine, const MenuEntries& entries);
