#pragma once
// What both programs do around their run: one program at a time on the drive
// root, the terminal console, and one line on stderr when they cannot run
// (also when another program holds their data directory).
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "console/random.h"
#include "console/terminal/terminal_console.h"
#include "files/clock.h"
#include "files/folder_lock.h"
#include "files/root_lock.h"
#include "files/root_unusable.h"
#include "machine/machine.h"

template <class Program>
int run_on_terminal(const char* name, Program&& program) {
    auto refuse = [name](const char* reason) {
        std::fprintf(stderr, "%s: %s\n", name, reason);
        return 1;
    };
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
        program(machine);
        return 0;
    } catch (const EndedBySignal& ended) {
        // Everything is closed and the terminal is back: the signal takes its course now.
        std::signal(ended.signal, SIG_DFL);
        std::raise(ended.signal);
        return 128 + ended.signal;
    } catch (const TerminalUnusable& error) {
        return refuse(error.what());
    } catch (const RootBusy& error) {
        return refuse(error.what());
    } catch (const FolderBusy& error) {
        return refuse(error.what());
    } catch (const RootUnusable& error) {
        return refuse(error.what());
    } catch (const std::exception& error) {
        return refuse(("durch einen Fehler beendet: " + std::string(error.what())).c_str());
    } catch (...) {
        return refuse("durch einen unbekannten Fehler beendet");
    }
}
