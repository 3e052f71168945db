// SELVA-TRIX on the terminal, its drives below the drive root.
#include <cstdio>
#include <exception>

#include "apps/selvatrix_entries.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/terminal/terminal_console.h"
#include "ui/machine.h"

namespace {

int refuse(const char* reason) {
    std::fprintf(stderr, "selvatrix: %s\n", reason);
    return 1;
}

}  // namespace

int main() {
    // The console lives inside the try, so the terminal is back before a line is printed.
    try {
        TerminalConsole console;
        SystemClock clock;
        EngineRandom random;
        Machine machine(console, clock, random, Drives::default_root());
        machine.drives.provision();
        run_selvatrix(machine, selvatrix_menu_entries());
        return 0;
    } catch (const std::exception& error) {
        return refuse(error.what());
    } catch (...) {
        return refuse("stopped by an unknown error");
    }
}
