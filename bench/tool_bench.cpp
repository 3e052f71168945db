// selvatrix-tool on generated schools: the optimum's flow alone, the search
// with minimums, the whole "optimum" command on the files of a temporary
// drive root, and the import of a class list of 9,999 rows.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "exchange/optimum_flow.h"
#include "exchange/optimum_minimums.h"
#include "exchange/tool.h"
#include "generated_school.h"

namespace {

using bench::BenchRoot;
using bench::generated_school;
using bench::School;
using bench::write_school;

OptimumInput optimum_input(const School& school) {
    OptimumInput input;
    input.maximums.assign(school.maximums.begin(), school.maximums.end());
    input.wishes = school.wishes;
    return input;
}

int run(const BenchRoot& root, const std::vector<std::string>& args) {
    FixedClock clock{DateTime{1990, 3, 5, 10, 30, 0}};
    FaultSwitch faults;
    std::ostringstream out, err;
    std::istringstream in;
    ToolEnvironment environment{root.path(), clock, faults, out, err, in};
    int code = run_tool(args, environment);
    if (code != 0) throw std::runtime_error(err.str());
    return code;
}

void OptimumFlow(benchmark::State& state) {
    OptimumInput input =
        optimum_input(generated_school(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    OptimumResult result;
    for (auto _ : state) {
        result = optimum_allocation(input);
        benchmark::DoNotOptimize(result.project_of.data());
    }
    state.counters["placed"] = result.placed;
    state.counters["students"] = static_cast<double>(input.wishes.size());
}

// Minimums of three fifths of the maximum: the flow leaves the projects few
// students wish below theirs, and the search cancels some of them.
void OptimumMinimums(benchmark::State& state) {
    OptimumInput input =
        optimum_input(generated_school(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    std::vector<int> minimums;
    for (int maximum : input.maximums) minimums.push_back(static_cast<int>(std::lround(0.6 * maximum)));
    constexpr double kTimeLimit = 10;
    MinimumsResult result;
    for (auto _ : state) {
        result = optimum_with_minimums(input, minimums, kTimeLimit);
        benchmark::DoNotOptimize(result.allocation.project_of.data());
    }
    OptimumResult flow = optimum_allocation(input);
    std::vector<int> members(input.maximums.size() + 1, 0);
    for (int project : flow.project_of) ++members[static_cast<std::size_t>(project)];
    int below = 0;
    for (std::size_t p = 0; p < minimums.size(); ++p) below += members[p + 1] > 0 && members[p + 1] < minimums[p];
    state.counters["below_in_flow"] = below;
    state.counters["cancelled"] =
        static_cast<double>(std::count(result.takes_place.begin(), result.takes_place.end(), false));
    state.counters["placed"] = result.allocation.placed;
    state.counters["proven"] = result.proven_optimal;
    state.counters["seconds"] = result.seconds;
    state.counters["gap_percent"] = 100 * result.gap;
    // The goals: the small school proven optimal within 1 s, the big one within 1 % after the time limit.
    state.counters["of_goal"] =
        input.wishes.size() <= 800 ? (result.proven_optimal ? result.seconds / 1.0 : 99) : 100 * result.gap / 1.0;
}

void OptimumCommand(benchmark::State& state) {
    School school = generated_school(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    BenchRoot root;
    FaultSwitch faults;
    Drives drives(root.path(), faults);
    drives.provision();
    write_school(drives, school);
    for (auto _ : state) run(root, {"selvatrix-tool", "optimum"});
    state.counters["students"] = static_cast<double>(school.wishes.size());
}

// Semicolon, Windows-1252 umlauts, a header row and three wishes per row.
std::string class_list(const School& school) {
    std::string csv = "Nachname;Vorname;Klasse;Wunsch 1;Wunsch 2;Wunsch 3\r\n";
    for (std::size_t s = 0; s < school.wishes.size(); ++s) {
        const auto& wish = school.wishes[s];
        csv += "M\xFCller-" + std::to_string(s + 1) + ";J\xF6rg;" + std::to_string(5 + s % 9) + "a";
        if (wish[0] != 0)
            csv += ";" + std::to_string(wish[0]) + ";" + std::to_string(wish[1]) + ";" + std::to_string(wish[2]);
        csv += "\r\n";
    }
    return csv;
}

void ImportStudents(benchmark::State& state) {
    School school = generated_school(300, static_cast<int>(state.range(0)));
    BenchRoot root;
    FaultSwitch faults;
    Drives drives(root.path(), faults);
    drives.provision();
    write_school(drives, School{school.maximums, {}});
    std::string list = (root.path() / "klassen.csv").string();
    std::ofstream(list, std::ios::binary) << class_list(school);
    for (auto _ : state) {
        state.PauseTiming();
        write_school(drives, School{school.maximums, {}});
        state.ResumeTiming();
        run(root, {"selvatrix-tool", "import", "students", list});
    }
    state.counters["rows"] = static_cast<double>(school.wishes.size());
}

}  // namespace

// Arguments: projects, students.
BENCHMARK(OptimumFlow)->Args({40, 800})->Args({300, 9999})->Unit(benchmark::kMillisecond);
BENCHMARK(OptimumMinimums)->Args({40, 800})->Args({300, 9999})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(OptimumCommand)->Args({40, 800})->Args({300, 9999})->Unit(benchmark::kMillisecond);
// Argument: rows.
BENCHMARK(ImportStudents)->Arg(9999)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
