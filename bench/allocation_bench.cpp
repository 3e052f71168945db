// The allocation run on generated schools: the whole menu function on files
// in a temporary drive root, and the ladder alone on its tables.
#include <benchmark/benchmark.h>

#include "allocation/allocation_run.h"
#include "allocation/ladder.h"
#include "allocation/processing_order.h"
#include "generated_school.h"
#include "platform/scripted_console.h"
#include "shell/data_steps.h"

namespace {

using bench::BenchRoot;
using bench::generated_school;
using bench::School;
using bench::write_school;

void WholeRun(benchmark::State& state) {
    School school = generated_school(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    BenchRoot root;
    ScriptedConsole console;
    FixedClock clock{DateTime{1990, 3, 5, 10, 30, 0}};
    EngineRandom random;
    Machine machine(console, clock, random, root.path());
    machine.drives.provision();
    write_school(machine.drives, school);
    Selvatrix app(machine);
    load_counters(app);

    for (auto _ : state) run_allocation(app);
    state.counters["allocated"] = app.counters.allocated;
    state.counters["students"] = static_cast<double>(school.wishes.size());
}

void Ladder(benchmark::State& state) {
    School school = generated_school(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    int students = static_cast<int>(school.wishes.size());
    EngineRandom random;
    int allocated = 0;
    for (auto _ : state) {
        std::vector<TableEntry> order = processing_order(students, random);
        AllocationTables tables(school.maximums, students);
        for (int s = 1; s <= students; ++s) {
            const auto& wish = school.wishes[static_cast<std::size_t>(s - 1)];
            tables.set_wishes(s, wish[0], wish[1], wish[2]);
        }
        allocated = 0;
        for (int i = 1; i <= students; ++i) allocated += place_student(tables, order[i]) != 0 ? 1 : 0;
        exchange_second_choices(tables);
        exchange_third_choices(tables);
        benchmark::DoNotOptimize(tables.member_list.data());
    }
    state.counters["allocated"] = allocated;
    state.counters["students"] = students;
}

}  // namespace

// Arguments: projects, students.
BENCHMARK(WholeRun)->Args({40, 800})->Args({300, 9999})->Unit(benchmark::kMillisecond);
BENCHMARK(Ladder)->Args({40, 800})->Args({300, 9999})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
