/*
 * Connects the menu functions of the program's areas (allocation, data paths, printing, projects,
 * setup, students) with the named slots of a MenuEntries value. Nothing is run here: the functions
 * are stored, and the caller gets the filled value back. The same 22 functions stand in
 * selvatrix_menus(), where guards go with them; here they stand without.
 */
#include "apps/selvatrix_entries.h"

#include "allocation/allocation_run.h"
#include "allocation/analysis.h"
#include "allocation/manual_distribution.h"
#include "allocation/move_student.h"
#include "paths/change_path.h"
#include "paths/copy_between_paths.h"
#include "paths/create_path.h"
#include "paths/delete_path.h"
#include "paths/hint_text_editor.h"
#include "printing/allocation_lists.h"
#include "printing/project_list.h"
#include "printing/student_list.h"
#include "printing/wish_evaluation.h"
#include "printing/wish_lists.h"
#include "projects/change_projects.h"
#include "projects/enter_projects.h"
#include "setup/colour_settings.h"
#include "setup/setup_editor.h"
#include "students/edit_students.h"
#include "students/edit_wishes.h"
#include "students/enter_students.h"
#include "students/sort_students.h"

MenuEntries selvatrix_menu_entries() {
    // The slots are set by name, so the order of the lines carries no meaning.
    MenuEntries entries;
    entries.enter_projects = enter_projects;
    entries.change_projects = change_projects;
    entries.print_project_list = print_project_list;
    entries.evaluate_wishes = evaluate_wishes;
    entries.enter_students = enter_students;
    entries.edit_students = edit_students;
    entries.sort_students = sort_students;
    entries.print_student_list = print_student_list;
    // Slot and function have different names here, as they do for manual_allocation below; the
    // slot's name is the one users of MenuEntries see.
    entries.print_choice_lists = print_wish_lists;
    entries.edit_wishes = edit_wishes;
    entries.run_allocation = run_allocation;
    entries.analyse_allocation = analyse_allocation;
    entries.manual_allocation = manual_distribution;
    entries.move_student = move_student;
    entries.print_allocation_lists = print_allocation_lists;
    entries.edit_setup = edit_setup;
    entries.change_colours = change_colours;
    entries.change_path = change_path;
    entries.edit_hint_text = edit_hint_text;
    entries.create_path = create_path;
    entries.delete_path = delete_path;
    entries.copy_between_paths = copy_between_paths;
    return entries;
}
