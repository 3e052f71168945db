// The allocation run on generated schools: the whole menu function through
// the real terminal console on a pseudo-terminal, the same on a console that
// discards what it is shown, and the ladder alone on its tables.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <stdexcept>

#include "allocation/allocation_run.h"
#include "allocation/ladder.h"
#include "allocation/processing_order.h"
#include "console/terminal/pseudo_terminal.h"
#include "console/terminal/terminal_console.h"
#include "generated_school.h"
#include "shell/data_folder.h"
#include "shell/data_steps.h"
#include "shell/status_screen.h"

namespace {

using bench::BenchRoot;
using bench::generated_school;
using bench::School;
using bench::write_school;

// Every iteration draws the same order, so every iteration places the same students.
constexpr std::uint32_t kSeed = 1990;

// Shows nothing and is never asked for a key: it costs the run nothing.
class DiscardingConsole : public Console {
  public:
    Key wait_key(const Screen&) override { throw std::logic_error("the allocation run waits for no key"); }
    bool key_waiting() override { return false; }
    void show(const Screen&) override {}
    void pause(const Screen&, int) override {}
};

// The steady clock, moved on a frame before each run: the key that starts
// the run comes long after the last frame, so its first screen goes out at once.
class RunClock : public FrameClock {
  public:
    std::chrono::steady_clock::time_point now() override { return std::chrono::steady_clock::now() + offset_.load(); }
    void next_run() { offset_ = offset_.load() + kFrame; }

  private:
    std::atomic<std::chrono::steady_clock::duration> offset_{};
};

// A school on the files of a drive root of its own, the program started on it.
struct SchoolRun {
    SchoolRun(Console& console, const benchmark::State& state)
        : school(generated_school(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)))),
          machine(console, clock, random, root.path()) {
        machine.drives.provision();
        write_school(machine.drives, school);
        hold_data_folder(app);  // as the start-up does: a change writes only into the folder the program holds
        load_counters(app);
        draw_status_screen(app);
        show_counters(app);
    }
    void run() {
        random.seed(kSeed);
        run_allocation(app);
    }
    void report(benchmark::State& state) const {
        state.counters["allocated"] = app.counters.allocated;
        state.counters["students"] = static_cast<double>(school.wishes.size());
    }

    School school;
    BenchRoot root;
    FixedClock clock{DateTime{1990, 3, 5, 10, 30, 0}};
    EngineRandom random;
    Machine machine;
    Selvatrix app{machine};
};

void TerminalRun(benchmark::State& state) {
    PseudoTerminal terminal;
    RunClock clock;
    TerminalConsole console({terminal.console_side(), terminal.console_side(), "xterm-256color", &clock});
    SchoolRun school(console, state);
    console.key_waiting();  // the status screen is up before the run begins
    terminal.wait_drained();
    terminal.forget_sent();

    for (auto _ : state) {
        clock.next_run();
        school.run();
        console.key_waiting();  // the last frame, as the main loop's key wait sends it
    }
    terminal.wait_drained();
    school.report(state);
    state.counters["bytes_sent"] =
        benchmark::Counter(static_cast<double>(terminal.bytes_sent()), benchmark::Counter::kAvgIterations);
}

void WholeRun(benchmark::State& state) {
    DiscardingConsole console;
    SchoolRun school(console, state);
    for (auto _ : state) school.run();
    school.report(state);
}

void Ladder(benchmark::State& state) {
    School school = generated_school(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    int students = static_cast<int>(school.wishes.size());
    EngineRandom random;
    int allocated = 0;
    for (auto _ : state) {
        random.seed(kSeed);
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
BENCHMARK(TerminalRun)->Args({40, 800})->Args({300, 9999})->Unit(benchmark::kMillisecond);
BENCHMARK(WholeRun)->Args({40, 800})->Args({300, 9999})->Unit(benchmark::kMillisecond);
BENCHMARK(Ladder)->Args({40, 800})->Args({300, 9999})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
