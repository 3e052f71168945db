/*
 * Builds a menu table in which a test's own functions take the place of the program's. kNames
 * pairs each MenuEntries member with a program function, and menus_with looks for that function in
 * the rows, whatever menu or position they have. Member and function names can differ, as with
 * print_choice_lists and print_wish_lists, so the pairing in the table is what counts.
 */
#include "support/menu_entries.h"

#include <stdexcept>
#include <utility>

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

namespace {

using EntryFunction = void (*)(Selvatrix&);

// Which of the program's functions each name stands for; the rows are found
// by their function, so that a moved row keeps its name.
const std::pair<EntrySlot, EntryFunction> kNames[] = {
    {&MenuEntries::enter_projects, enter_projects},
    {&MenuEntries::change_projects, change_projects},
    {&MenuEntries::print_project_list, print_project_list},
    {&MenuEntries::evaluate_wishes, evaluate_wishes},
    {&MenuEntries::enter_students, enter_students},
    {&MenuEntries::edit_students, edit_students},
    {&MenuEntries::sort_students, sort_students},
    {&MenuEntries::print_student_list, print_student_list},
    {&MenuEntries::print_choice_lists, print_wish_lists},
    {&MenuEntries::edit_wishes, edit_wishes},
    {&MenuEntries::run_allocation, run_allocation},
    {&MenuEntries::analyse_allocation, analyse_allocation},
    {&MenuEntries::manual_allocation, manual_distribution},
    {&MenuEntries::move_student, move_student},
    {&MenuEntries::print_allocation_lists, print_allocation_lists},
    {&MenuEntries::change_path, change_path},
    {&MenuEntries::edit_hint_text, edit_hint_text},
    {&MenuEntries::create_path, create_path},
    {&MenuEntries::delete_path, delete_path},
    {&MenuEntries::copy_between_paths, copy_between_paths},
    {&MenuEntries::edit_setup, edit_setup},
    {&MenuEntries::change_colours, change_colours},
};

}  // namespace

MenuTable menus_with(const MenuEntries& entries) {
    // The replacements are made in this local table, which is then returned.
    MenuTable menus = selvatrix_menus();
    int replaced = 0;
    for (MenuDefinition& menu : menus)
        for (MenuRow& row : menu.rows) {
            // target gives a pointer only when the row holds a plain function of exactly this
            // signature. For an empty row or one holding a lambda it is null, and the row stays as
            // it is.
            const EntryFunction* own = row.function.target<EntryFunction>();
            if (!own) continue;
            for (const auto& [slot, function] : kNames)
                if (*own == function) {
                    // An empty slot is copied as well, so an entry the test did not fill loses the
                    // program's function instead of running it.
                    row.function = entries.*slot;
                    ++replaced;
                }
        }
    // A name whose function is in no row leaves the count short of the 22 names, and this stops
    // the test setup. A row whose function is not in kNames does not change the count and keeps
    // its function, so a new menu entry needs a line there too.
    if (replaced != static_cast<int>(std::size(kNames))) throw std::logic_error("a menu entry without its name");
    return menus;
}
