// selvatrix-tool: spreadsheets in and out, the class table, the optimum.
#include <iostream>

#include "exchange/tool.h"
#include "platform/drives.h"
#include "render/job_finishing.h"

int main(int argc, char** argv) {
    SystemClock clock;
    FaultSwitch faults;
    ToolEnvironment environment{Drives::default_root(), clock, faults, std::cout, std::cerr, std::cin};
    environment.finish_jobs = finish_jobs_with_pdf_and_text;  // every printed list also as PDF and text
    return run_tool(std::vector<std::string>(argv, argv + argc), environment);
}
