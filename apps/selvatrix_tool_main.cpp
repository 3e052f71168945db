// selvatrix-tool: spreadsheets in and out, the class table, the optimum.
#include <iostream>

#include "exchange/tool.h"
#include "platform/drives.h"

int main(int argc, char** argv) {
    SystemClock clock;
    FaultSwitch faults;
    ToolEnvironment environment{Drives::default_root(), clock, faults, std::cout, std::cerr, std::cin};
    return run_tool(std::vector<std::string>(argv, argv + argc), environment);
}
