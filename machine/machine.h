#pragma once
// What the PC gave the programs: console, screen, windows, drives, printer,
// clock and random numbers. Tests build one on a scripted console.
#include <filesystem>

#include "console/console.h"
#include "console/random.h"
#include "console/screen.h"
#include "console/window_stack.h"
#include "files/clock.h"
#include "files/drives.h"
#include "printer/printer.h"

struct Machine {
    Machine(Console& console_in, Clock& clock_in, Random& random_in, const std::filesystem::path& root)
        : console(console_in),
          clock(clock_in),
          random(random_in),
          windows(screen, console_in),
          drives(root, faults),
          printer(root, clock_in, faults) {}
    // The window stack, drives and printer refer to members of this machine.
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    Key wait_key() { return console.wait_key(screen); }
    void pause(int milliseconds) { console.pause(screen, milliseconds); }
    // Shows the screen now, for work that runs without waiting for a key.
    void show() { console.show(screen); }

    Console& console;
    Clock& clock;
    Random& random;
    FaultSwitch faults;
    Screen screen;
    WindowStack windows;
    Drives drives;
    Printer printer;
};
