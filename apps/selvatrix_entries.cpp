#include "apps/selvatrix_entries.h"

#include "projects/change_projects.h"
#include "projects/enter_projects.h"

MenuEntries selvatrix_menu_entries() {
    MenuEntries entries;
    entries.at(Menu::Projekte, 1) = enter_projects;
    entries.at(Menu::Projekte, 2) = change_projects;
    return entries;
}
