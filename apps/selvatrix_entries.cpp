#include "apps/selvatrix_entries.h"

#include "allocation/allocation_run.h"
#include "projects/change_projects.h"
#include "projects/enter_projects.h"
#include "students/edit_students.h"
#include "students/edit_wishes.h"
#include "students/enter_students.h"
#include "students/sort_students.h"

MenuEntries selvatrix_menu_entries() {
    MenuEntries entries;
    entries.at(Menu::Projekte, 1) = enter_projects;
    entries.at(Menu::Projekte, 2) = change_projects;
    entries.at(Menu::Schueler, 1) = enter_students;
    entries.at(Menu::Schueler, 2) = edit_students;
    entries.at(Menu::Schueler, 3) = sort_students;
    entries.at(Menu::Schueler, 6) = edit_wishes;
    entries.at(Menu::Zuteilung, 1) = run_allocation;
    return entries;
}
