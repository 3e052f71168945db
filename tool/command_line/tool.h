#pragma once
// The selvatrix-tool command: its subcommands on the data directory of a
// drive root. Exit codes: 0 done, 1 refused input or a failed run (files
// left as they were), 2 a wrong command line.
#include <filesystem>
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "files/clock.h"
#include "files/dos_error.h"
#include "printer/printer.h"

struct ToolEnvironment {
    std::filesystem::path root;  // the drive root
    Clock& clock;                // names the printer jobs
    FaultSwitch& faults;
    std::ostream& out;
    std::ostream& err;
    std::istream& in;  // answers the confirmation of optimum --write
    // What becomes of a printed job once it is closed (its PDF and text file).
    std::function<void(Printer&)> finish_jobs = {};
};

// `args` begins with the program name.
int run_tool(const std::vector<std::string>& args, ToolEnvironment& environment);
