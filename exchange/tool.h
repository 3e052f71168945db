#pragma once
// The selvatrix-tool command: its subcommands on the data directory of a
// drive root. Exit codes: 0 done, 1 refused input or a failed run (files
// left as they were), 2 a wrong command line.
#include <filesystem>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/dos_error.h"

struct ToolEnvironment {
    std::filesystem::path root;  // the drive root
    Clock& clock;                // names the printer jobs
    FaultSwitch& faults;
    std::ostream& out;
    std::ostream& err;
    std::istream& in;  // answers the confirmation of optimum --write
};

// `args` begins with the program name.
int run_tool(const std::vector<std::string>& args, ToolEnvironment& environment);
