// The allocation run on generated schools: the program itself through the
// real terminal console on a pseudo-terminal, the menu function on a console
// that discards what it is shown, and the ladder alone on its tables.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "allocation/allocation_run.h"
#include "allocation/ladder.h"
#include "allocation/processing_order.h"
#include "apps/selvatrix_menus.h"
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

// A school on the files of a drive root of its own.
struct SchoolRun {
    SchoolRun(Console& console, const benchmark::State& state)
        : school(generated_school(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)))),
          machine(console, clock, random, root.path()) {
        machine.drives.provision();
        write_school(machine.drives, school);
        hold_data_folder(app);  // as the program holds it; the program started on the machine shares it
    }
    // The menu function alone, on the status screen.
    void start_function() {
        load_counters(app);
        draw_status_screen(app);
        show_counters(app);
    }
    void run() {
        random.seed(kSeed);
        run_allocation(app);
    }
    void report(benchmark::State& state) {
        load_counters(app);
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

// The terminal console, telling the benchmark each time the program waits
// for a key: by then the terminal has all the program had to show. Before
// each wait the random generator is seeded again, so every run draws the
// same order.
class KeyWaits : public Console {
  public:
    KeyWaits(Console& console, std::function<void()> before_wait)
        : console_(console), before_wait_(std::move(before_wait)) {}

    Key wait_key(const Screen& screen) override {
        console_.show(screen);
        console_.key_waiting();  // sends the frame the wait itself would send
        before_wait_();
        {
            std::scoped_lock guard(mutex_);
            ++waits_;
        }
        changed_.notify_all();
        return console_.wait_key(screen);
    }
    bool key_waiting() override { return console_.key_waiting(); }
    void show(const Screen& screen) override { console_.show(screen); }
    void pause(const Screen& screen, int milliseconds) override { console_.pause(screen, milliseconds); }

    // Until the program has waited `count` times in all, or has ended; false
    // when it is not waiting then.
    bool wait_for(int count) {
        std::unique_lock guard(mutex_);
        return changed_.wait_for(guard, kPatience, [&] { return waits_ >= count || ended_; }) && waits_ >= count;
    }
    void ended() {
        {
            std::scoped_lock guard(mutex_);
            ended_ = true;
        }
        changed_.notify_all();
    }

  private:
    static constexpr auto kPatience = std::chrono::seconds(60);
    Console& console_;
    std::function<void()> before_wait_;
    std::mutex mutex_;
    std::condition_variable changed_;
    int waits_ = 0;
    bool ended_ = false;
};

// The program as a user starts it: the title window, then the status screen
// with the Zuteilung pull-down open (two menus to the right). Each iteration
// is "N" typed there: the allocation runs, the status screen is drawn again
// and the pull-down reopens for the next key.
void TerminalRun(benchmark::State& state) {
    PseudoTerminal terminal;
    RunClock clock;
    TerminalConsole console({terminal.console_side(), terminal.console_side(), "xterm-256color", &clock});
    EngineRandom* random = nullptr;
    KeyWaits waits(console, [&] { random->seed(kSeed); });
    SchoolRun school(waits, state);
    random = &school.random;
    std::thread program([&] {
        try {
            run_selvatrix(school.machine, selvatrix_menus());
        } catch (const std::exception&) {
        }
        waits.ended();
    });
    int waited = 4;  // the title window, Projekte, Schüler, Zuteilung
    terminal.type("\r\x1b[C\x1b[C");
    bool waiting = waits.wait_for(waited);
    terminal.wait_drained();
    terminal.forget_sent();

    for (auto _ : state) {
        if (!waiting) break;
        clock.next_run();
        terminal.type("N");
        waiting = waits.wait_for(++waited);
    }
    terminal.wait_drained();
    double bytes = static_cast<double>(terminal.bytes_sent());
    if (waiting) {
        terminal.type("\x1b");  // the exit question, then yes
        if (waits.wait_for(++waited)) terminal.type("J");
    }
    program.join();
    if (!waiting) return state.SkipWithError("the program did not come back to its menu");
    school.report(state);
    state.counters["bytes_sent"] = benchmark::Counter(bytes, benchmark::Counter::kAvgIterations);
}

void WholeRun(benchmark::State& state) {
    DiscardingConsole console;
    SchoolRun school(console, state);
    school.start_function();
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
