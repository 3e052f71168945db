// selvatrix-tool: spreadsheets in and out, the class table, the optimum.
#include <iostream>

#include "files/drives.h"
#include "printer/job_finishing.h"
#include "tool/command_line/tool.h"

int main(int argc, char** argv) {
    SystemClock clock;
    FaultSwitch faults;
    ToolEnvironment environment{Drives::default_root(), clock, faults, std::cout, std::cerr, std::cin};
    environment.finish_jobs = finish_jobs_with_pdf_and_text;  // every printed list also as PDF and text
    return run_tool(std::vector<std::string>(argv, argv + argc), environment);
}
