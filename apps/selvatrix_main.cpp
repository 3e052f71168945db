// SELVA-TRIX on the terminal, its drives below the drive root.
#include <cstdio>
#include <exception>

#include "apps/selvatrix_entries.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/root_lock.h"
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
        // Taken before the terminal is touched, so a second start writes nothing and ends at once.
        std::filesystem::path root = Drives::default_root();
        RootLock lock(root);
        TerminalConsole console;
        SystemClock clock;
        EngineRandom random;
        Machine machine(console, clock, random, root);
        machine.drives.provision();
        run_selvatrix(machine, selvatrix_menu_entries());
        return 0;
    } catch (const std::exception& error) {
        return refuse(error.what());
    } catch (...) {
        return refuse("stopped by an unknown error");
    }
}
