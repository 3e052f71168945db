#include "apps/selvatrix_entries.h"

MenuEntries selvatrix_menu_entries() {
    MenuEntries entries;
    return entries;
}
