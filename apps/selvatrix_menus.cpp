/*
 * Holds the menu bar as one constant table: six menus, each with its title, three numbers and its
 * rows. A row joins the label, the function to run and the guards in front of it, so a choice
 * leads from the label through the guards to the function. Functions that work on stored data have
 * needs_ guards, while entering projects or students has a notice_ guard. The rows under Datenpfad
 * and Setup have none, and the row that ends the program has an empty function as well.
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
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. Two rules hold within each menu. The letter between the tildes occurs once: "Druck
    // Wahllisten" is marked at its R because "Druck Schülerliste" has the D. The labels are padded
    // to one width, the tildes not counted: 33 characters under Projekte, 26 under Setup. A new or
    // changed row has to keep both, and its guards stand in the order in which they are to be
    // asked.
    static const MenuTable menus = {{
        {"Projekte"_cp,
         4,
         9,
         22,
         {
             {"    ~E~ingeben von Projektdaten    "_cp, enter_projects, {notice_wishes_entered}},
             {" Ändern/~L~öschen von Projektdaten "_cp, change_projects, {needs_projects}},
             {"        ~D~ruck Projektliste       "_cp, print_project_list, {needs_projects}},
             {"        ~W~ünsche auswerten        "_cp, evaluate_wishes, {needs_wishes}},
         }},
        {"Schüler"_cp,
         18,
         7,
         23,
         {
             {"   ~E~ingeben von Schülerdaten    "_cp, enter_students, {notice_allocation_done}},
             {"  Edi~T~ieren von Schülerdaten    "_cp, edit_students, {needs_students}},
             {"    ~S~chülerdaten sortieren      "_cp, sort_students, {needs_students}},
             {"      ~D~ruck Schülerliste        "_cp, print_student_list, {needs_students}},
             {"        D~R~uck Wahllisten        "_cp, print_wish_lists, {needs_students}},
             {"       ~W~ünsche editieren        "_cp, edit_wishes, {needs_students, needs_projects}},
         }},
        {"Zuteilung"_cp,
         32,
         8,
         22,
         {
             {"      ~N~eue Zuteilung starten      "_cp, run_allocation, {needs_wishes, needs_students}},
             {"   ~A~nalyse der letzten Zuteilung  "_cp, analyse_allocation, {needs_students, needs_allocation}},
             {"      ~M~anuelle Restverteilung     "_cp,
              manual_distribution,
              {needs_students, needs_allocation, needs_unallocated_students}},
             {"         Schüler ~U~msetzen         "_cp, move_student, {needs_students, needs_allocation}},
             {"     Zuteilungslisten ~D~rucken     "_cp, print_allocation_lists, {needs_students, needs_allocation}},
         }},
        {"Datenpfad"_cp,
         47,
         8,
         25,
         {
             {"      ~A~ktuellen Pfad ändern     "_cp, change_path, {}},
             {"      Hinweis~T~ext editieren     "_cp, edit_hint_text, {}},
             {"    ~Z~usätzlichen Pfad anlegen   "_cp, create_path, {}},
             {"          Pfad ~L~öschen          "_cp, delete_path, {}},
             {" Daten zwischen Pfaden ~K~opieren "_cp, copy_between_paths, {}},
         }},
        {"Setup"_cp,
         63,
         10,
         26,
         {
             {"     ~S~etup editieren      "_cp, edit_setup, {}},
             {" ~F~arbeinstellungen ändern "_cp, change_colours, {}},
         }},
        {"Ende"_cp, 74, 11, 30, {{" ~P~rogramm beenden "_cp, {}, {}}}},
    }};
    return menus;
}
