/*
 * Ties each pull-down entry to the function that does its work, in one constant table for the
 * whole program. Nothing is called here: the terminal program hands the table to run_selvatrix,
 * which gets from it the labels, the screen positions, the functions and the guards. The
 * allocation benchmark drives the same table by keystrokes, so it depends on the order of the
 * menus and on their hot letters. A new menu function needs its header above and a row below.
 */
#include "apps/selvatrix_menus.h"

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

// One row per entry: its label with the hot letter marked, its function and
// the guards that must let it through, in their order.
const MenuTable& selvatrix_menus() {
    // Within a menu, labels are padded to one width not counting the tildes, 33 characters for
    // Projekte and 26 for Setup, so a changed text needs its blanks adjusted. Hot letters are
    // unique within a menu, which is why some sit inside a word: in Schüler, E and D are taken by
    // earlier or neighbouring rows, so editing uses T and the wish lists use R. The benchmark
    // reaches Zuteilung with two steps to the right and types N, so moving that menu or changing
    // that letter breaks it. The last row, under Ende, names no function.
    static const MenuTable menus = {{
        {.title = "Projekte"_cp,
         .title_column = 4,
         .top = 9,
         .left = 22,
         .rows =
             {
                 {.label = "    ~E~ingeben von Projektdaten    "_cp,
                  .function = enter_projects,
                  .guards = {notice_wishes_entered}},
                 {.label = " Ändern/~L~öschen von Projektdaten "_cp,
                  .function = change_projects,
                  .guards = {needs_projects}},
                 {.label = "        ~D~ruck Projektliste       "_cp,
                  .function = print_project_list,
                  .guards = {needs_projects}},
                 {.label = "        ~W~ünsche auswerten        "_cp,
                  .function = evaluate_wishes,
                  .guards = {needs_wishes}},
             }},
        {.title = "Schüler"_cp,
         .title_column = 18,
         .top = 7,
         .left = 23,
         .rows =
             {
                 {.label = "   ~E~ingeben von Schülerdaten    "_cp,
                  .function = enter_students,
                  .guards = {notice_allocation_done}},
                 {.label = "  Edi~T~ieren von Schülerdaten    "_cp,
                  .function = edit_students,
                  .guards = {needs_students}},
                 {.label = "    ~S~chülerdaten sortieren      "_cp,
                  .function = sort_students,
                  .guards = {needs_students}},
                 {.label = "      ~D~ruck Schülerliste        "_cp,
                  .function = print_student_list,
                  .guards = {needs_students}},
                 {.label = "        D~R~uck Wahllisten        "_cp,
                  .function = print_wish_lists,
                  .guards = {needs_students}},
                 {.label = "       ~W~ünsche editieren        "_cp,
                  .function = edit_wishes,
                  .guards = {needs_students, needs_projects}},
             }},
        {.title = "Zuteilung"_cp,
         .title_column = 32,
         .top = 8,
         .left = 22,
         .rows =
             {
                 {.label = "      ~N~eue Zuteilung starten      "_cp,
                  .function = run_allocation,
                  .guards = {needs_wishes, needs_students}},
                 {.label = "   ~A~nalyse der letzten Zuteilung  "_cp,
                  .function = analyse_allocation,
                  .guards = {needs_students, needs_allocation}},
                 {.label = "      ~M~anuelle Restverteilung     "_cp,
                  .function = manual_distribution,
                  .guards = {needs_students, needs_allocation, needs_unallocated_students}},
                 {.label = "         Schüler ~U~msetzen         "_cp,
                  .function = move_student,
                  .guards = {needs_students, needs_allocation}},
                 {.label = "     Zuteilungslisten ~D~rucken     "_cp,
                  .function = print_allocation_lists,
                  .guards = {needs_students, needs_allocation}},
             }},
        {.title = "Datenpfad"_cp,
         .title_column = 47,
         .top = 8,
         .left = 25,
         .rows =
             {
                 {.label = "      ~A~ktuellen Pfad ändern     "_cp, .function = change_path},
                 {.label = "      Hinweis~T~ext editieren     "_cp, .function = edit_hint_text},
                 {.label = "    ~Z~usätzlichen Pfad anlegen   "_cp, .function = create_path},
                 {.label = "          Pfad ~L~öschen          "_cp, .function = delete_path},
                 {.label = " Daten zwischen Pfaden ~K~opieren "_cp, .function = copy_between_paths},
             }},
        {.title = "Setup"_cp,
         .title_column = 63,
         .top = 10,
         .left = 26,
         .rows =
             {
                 {.label = "     ~S~etup editieren      "_cp, .function = edit_setup},
                 {.label = " ~F~arbeinstellungen ändern "_cp, .function = change_colours},
             }},
        {.title = "Ende"_cp, .title_column = 74, .top = 11, .left = 30, .rows = {{.label = " ~P~rogramm beenden "_cp}}},
    }};
    // The table is built on the first call and lives until the program ends, so callers may keep
    // the reference. That first call may come from a second thread, as in the benchmark, since the
    // language guards the initialisation of a local static.
    return menus;
}
