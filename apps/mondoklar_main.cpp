// MONDO-KLAR on the terminal, on the same drive root as SELVA-TRIX.
#include "apps/terminal_main.h"
#include "mondoklar/mondoklar.h"

int main() {
    return run_on_terminal("mondoklar", [](Machine& machine) { run_mondoklar(machine); });
}
