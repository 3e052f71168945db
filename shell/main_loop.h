#pragma once
// The ring of six pull-down menus, their guards, the dispatch of every entry
// and the exit confirmation.
#include <functional>

#include "shell/selvatrix.h"

enum class Menu { Projekte = 0, Schueler, Zuteilung, Datenpfad, Setup, Ende };

using MenuFunction = std::function<void(Selvatrix&)>;

// The function of every menu entry, by name (the menu rows in main_loop.cpp
// say which entry runs which). An empty one is not built yet: after its
// guards the entry returns to its menu at once.
struct MenuEntries {
    // Projekte
    MenuFunction enter_projects, change_projects, print_project_list, evaluate_wishes;
    // Schüler
    MenuFunction enter_students, edit_students, sort_students, print_student_list, print_choice_lists, edit_wishes;
    // Zuteilung
    MenuFunction run_allocation, analyse_allocation, manual_allocation, move_student, print_allocation_lists;
    // Datenpfad
    MenuFunction change_path, edit_hint_text, create_path, delete_path, copy_between_paths;
    // Setup
    MenuFunction edit_setup, change_colours;
};

using EntrySlot = MenuFunction MenuEntries::*;

// The number of entries of a menu, and the slot of entry 1..n (nullptr for
// the one entry of the Ende menu, which asks to end the program).
int entry_count(Menu menu);
EntrySlot entry_slot(Menu menu, int entry);

// Runs SELVA-TRIX from its start to its end.
void run_selvatrix(Machine& machine, const MenuEntries& entries);
