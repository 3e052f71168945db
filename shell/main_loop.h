#pragma once
// The ring of six pull-down menus: opening them, the guards in front of each
// entry, the dispatch and the exit confirmation. The menus themselves, one
// row per entry, are the program's table (apps/selvatrix_menus.cpp).
#include <array>
#include <functional>
#include <vector>

#include "shell/entry_guards.h"
#include "shell/selvatrix.h"
#include "text/cp437.h"

enum class Menu { Projekte = 0, Schueler, Zuteilung, Datenpfad, Setup, Ende };

// An empty function is an entry not built: after its guards the entry
// returns to its menu at once.
using MenuFunction = std::function<void(Selvatrix&)>;

struct MenuRow {
    Text label;                   // hot letter marked ("~E~ingeben"); all rows of a menu equally wide
    MenuFunction function{};      // empty for the Ende menu's entry, which asks to end the program
    std::vector<Guard> guards{};  // in this order; the first refusal stops
};

struct MenuDefinition {
    Text title;  // as on the menu bar
    int title_column;
    int top, left;
    std::vector<MenuRow> rows;
};

// The six menus in the order of the menu bar, as Menu numbers them.
using MenuTable = std::array<MenuDefinition, 6>;

// Runs SELVA-TRIX from its start to its end.
void run_selvatrix(Machine& machine, const MenuTable& menus);
