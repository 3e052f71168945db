#pragma once
// Menu functions of a test's own, by the name of the entry they stand in for;
// an entry left empty is not built and returns to its menu at once.
#include "apps/selvatrix_menus.h"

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

// The program's menus with these functions in place of its own.
MenuTable menus_with(const MenuEntries& entries);
