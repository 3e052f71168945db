#pragma once
// The optimum's model as an LP file for other solvers, and a program run as
// a process of its own, timed and with its peak memory.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tool/optimum/optimum_flow.h"

namespace bench {

// The mixed-integer programme of the optimum with minimums, in the LP
// format both cbc and glpsol read: per wish a placement x in [0, 1], per
// project with a minimum above 1 a yes/no y; each student at most once; such
// a project between minimum × y and maximum × y, the others up to their
// maximum. Minimised: the sum of (rank cost - placement bonus) over the
// placements, so its optimum is the tool's rank costs minus the bonus for
// every student placed.
void write_lp_model(const OptimumInput& input, const std::vector<int>& minimums, const std::filesystem::path& file);

struct ProgramRun {
    double seconds = 0;  // wall clock, from the start to the end of the process
    long peak_memory_kb = 0;
    int exit_code = -1;
};

// Runs `args` (the program's path first) under GNU time with `environment`
// added to its own, its standard output into `output`.
ProgramRun run_program(const std::vector<std::string>& args, const std::vector<std::string>& environment,
                       const std::filesystem::path& output);

// The program's path, when it is installed.
std::optional<std::filesystem::path> installed(const std::string& program);

}  // namespace bench
