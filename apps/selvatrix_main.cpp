// SELVA-TRIX on the terminal, its drives below the drive root.
#include "apps/selvatrix_entries.h"
#include "apps/terminal_main.h"

int main() {
    return run_on_terminal("selvatrix", [](Machine& machine) { run_selvatrix(machine, selvatrix_menu_entries()); });
}
