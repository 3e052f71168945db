// selvatrix-tool on generated schools: the optimum's flow alone, the search
// with minimums, the whole "optimum" command on the files of a temporary
// drive root, "optimum --minimums" as a program of its own beside cbc and
// glpsol on the same model, the import of a class list of 9,999 rows as CSV
// and as XLSX, the refusal of a CSV file of 200 MB with the memory it took,
// on 9,999 students "sort" in both orders, "check" and "import wishes", the
// commit of one small step beside a full history of the steps, and each
// hostile workbook at the size that did harm, with its time and memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <fstream>
#include <sstream>

#include "data/data_files.h"
#include "generated_school.h"
#include "solver_runs.h"
#include "tool/command_line/tool.h"
#include "tool/optimum/optimum_flow.h"
#include "tool/optimum/optimum_minimums.h"
#include "tool/workbook_files.h"

namespace {

using bench::BenchRoot;
using bench::generated_school;
using bench::School;
using bench::write_school;

// Turns a generated school into the solver's input. Maximums are copied one by one into the
// input's own element type, and wishes keep their project numbers, with 0 for no wish.
OptimumInput optimum_input(const School& school) {
    OptimumInput input;
    input.maximums.assign(school.maximums.begin(), school.maximums.end());
    input.wishes = school.wishes;
    return input;
}

// Runs one tool command inside this process on the given root, with a fixed clock, an empty input
// and the output caught in strings. A failing command throws its error text, so no time is
// reported for work that was not done.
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
    // Built before the loop, so generating the school is not timed.
    OptimumInput input =
        optimum_input(generated_school(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    OptimumResult result;
    for (auto _ : state) {
        result = optimum_allocation(input);
        // Keeps the compiler from dropping a result that nothing in the loop reads.
        benchmark::DoNotOptimize(result.project_of.data());
    }
    state.counters["placed"] = result.placed;
    state.counters["students"] = static_cast<double>(input.wishes.size());
}

// Minimums of a share of the maximum (in percent): the flow leaves the
// projects few students wish below theirs, and the search cancels some of them.
std::vector<int> minimums_of(const OptimumInput& input, long percent) {
    std::vector<int> minimums;
    for (int maximum : input.maximums) minimums.push_back(static_cast<int>(std::lround(percent / 100.0 * maximum)));
    return minimums;
}

void measure_minimums(benchmark::State& state, const OptimumInput& input) {
    std::vector<int> minimums = minimums_of(input, state.range(2));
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
    state.counters["steps"] = result.steps;
    state.counters["gap_percent"] = 100 * result.gap;
    // The goals: the small school proven optimal within 1 s, the big one within 1 % after the time limit.
    state.counters["of_goal"] =
        input.wishes.size() <= 800 ? (result.proven_optimal ? result.seconds / 1.0 : 99) : 100 * result.gap / 1.0;
}

void OptimumMinimums(benchmark::State& state) {
    measure_minimums(
        state, optimum_input(generated_school(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)))));
}

// Schools of the same shape from other seeds (the fourth argument): the
// flow's bound is weaker on some of them, and the search needs more steps.
void OptimumMinimumsOtherSeeds(benchmark::State& state) {
    measure_minimums(state,
                     optimum_input(generated_school(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                                    static_cast<unsigned>(state.range(3)))));
}

// The search with a limit of a tenth of a second: `seconds` is where it ended.
void OptimumMinimumsLimited(benchmark::State& state) {
    OptimumInput input =
        optimum_input(generated_school(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    std::vector<int> minimums = minimums_of(input, state.range(2));
    MinimumsResult result;
    for (auto _ : state) result = optimum_with_minimums(input, minimums, 0.1);
    state.counters["seconds"] = result.seconds;
    state.counters["proven"] = result.proven_optimal;
    state.counters["gap_percent"] = 100 * result.gap;
}

// The school of the arguments projects, students, minimums in percent.
struct MinimumsCase {
    School school;
    OptimumInput input;
    std::vector<int> minimums;
};

MinimumsCase minimums_case(const benchmark::State& state) {
    MinimumsCase c{generated_school(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))), {}, {}};
    c.input = optimum_input(c.school);
    c.minimums = minimums_of(c.input, state.range(2));
    c.school.minimums = c.minimums;
    return c;
}

// The objective of the LP model at the tool's optimum.
double model_optimum(const MinimumsCase& c) {
    MinimumsResult result = optimum_with_minimums(c.input, c.minimums, 600);
    if (!result.proven_optimal) throw std::runtime_error("no proven optimum");
    return static_cast<double>(result.allocation.cost) -
           static_cast<double>(placement_bonus(c.input)) * result.allocation.placed;
}

std::string file_text(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The number after the last `label` in a solver's output.
std::optional<double> number_after(const std::string& output, const std::string& label) {
    std::size_t at = output.rfind(label);
    if (at == std::string::npos) return std::nullopt;
    return std::strtod(output.c_str() + at + label.size(), nullptr);
}

void count_runs(benchmark::State& state, const std::vector<bench::ProgramRun>& runs) {
    long peak = 0;
    for (const bench::ProgramRun& run : runs) peak = std::max(peak, run.peak_memory_kb);
    state.counters["peak_memory_mb"] = static_cast<double>(peak) / 1024;
}

// selvatrix-tool optimum --minimums on the files, from the start of the
// process to its end; with a time limit when one is given.
void MinimumsProgram(benchmark::State& state, const char* time_limit) {
    MinimumsCase c = minimums_case(state);
    BenchRoot root;
    FaultSwitch faults;
    Drives drives(root.path(), faults);
    drives.provision();
    write_school(drives, c.school);
    std::filesystem::path output = root.path() / "optimum.txt";
    std::vector<std::string> args = {SELVATRIX_TOOL_PROGRAM, "optimum", "--minimums"};
    if (time_limit != nullptr) args.insert(args.end(), {"--time-limit", time_limit});
    std::vector<bench::ProgramRun> runs;
    for (auto _ : state) {
        runs.push_back(bench::run_program(args, {"SELVATRIX_ROOT=" + root.path().string()}, output));
        state.SetIterationTime(runs.back().seconds);
    }
    count_runs(state, runs);
    state.counters["proven"] = file_text(output).find("bewiesen optimal") != std::string::npos;
}

// A solver on the LP file of the same model, until it has proven its optimum;
// `same_optimum` is 1 when that is the tool's.
void SolverOnModel(benchmark::State& state, const char* solver) {
    std::optional<std::filesystem::path> program = bench::installed(solver);
    if (!program) {
        state.SkipWithError("not installed");
        return;
    }
    MinimumsCase c = minimums_case(state);
    BenchRoot root;
    std::filesystem::path model = root.path() / "optimum.lp", output = root.path() / "solver.txt";
    bench::write_lp_model(c.input, c.minimums, model);
    bool cbc = std::string(solver) == "cbc";
    std::vector<std::string> args = cbc ? std::vector<std::string>{program->string(), model.string(), "solve"}
                                        : std::vector<std::string>{program->string(), "--lp", model.string()};
    std::vector<bench::ProgramRun> runs;
    for (auto _ : state) {
        runs.push_back(bench::run_program(args, {}, output));
        state.SetIterationTime(runs.back().seconds);
    }
    count_runs(state, runs);
    std::string text = file_text(output);
    bool proven = text.find(cbc ? "Optimal solution found" : "INTEGER OPTIMAL SOLUTION FOUND") != std::string::npos;
    std::optional<double> objective = number_after(text, cbc ? "Objective value:" : "mip =");
    state.counters["same_optimum"] = proven && objective && std::abs(*objective - model_optimum(c)) < 0.5;
}

// Times the command as a user starts it, reading the school's files included. Root and files are
// made once, and the iterations share them.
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
        // Each escape ends by itself because the next letter is no hexadecimal digit; before a
        // letter from a to f the string would have to be split. The classes run from 5a to 13a and
        // then begin again.
        csv += "M\xFCller-" + std::to_string(s + 1) + ";J\xF6rg;" + std::to_string(5 + s % 9) + "a";
        // The generator gives three wishes or none, so the first one decides. Without wishes the
        // row ends after the class, with three fields instead of six.
        if (wish[0] != 0)
            for (int choice : wish) {
                csv += ';';
                csv += std::to_string(choice);
            }
        csv += "\r\n";
    }
    return csv;
}

// The same list as a spreadsheet program saves it: texts shared, wishes as numbers.
void write_class_workbook(const School& school, const std::string& file) {
    lxw_workbook* workbook = workbook_new(file.c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Klassen");
    // The header takes row 0, so student s stands in row s + 1.
    const char* header[] = {"Nachname", "Vorname", "Klasse", "Wunsch 1", "Wunsch 2", "Wunsch 3"};
    for (lxw_col_t column = 0; column < 6; ++column) worksheet_write_string(sheet, 0, column, header[column], nullptr);
    for (std::size_t s = 0; s < school.wishes.size(); ++s) {
        auto row = static_cast<lxw_row_t>(s + 1);
        // The library expects UTF-8, unlike the single-byte umlauts of the CSV list.
        worksheet_write_string(sheet, row, 0, ("Müller-" + std::to_string(s + 1)).c_str(), nullptr);
        worksheet_write_string(sheet, row, 1, "Jörg", nullptr);
        worksheet_write_string(sheet, row, 2, (std::to_string(5 + s % 9) + "a").c_str(), nullptr);
        if (school.wishes[s][0] != 0)
            for (lxw_col_t wish = 0; wish < 3; ++wish)
                worksheet_write_number(sheet, row, 3 + wish, school.wishes[s][wish], nullptr);
    }
    // The library puts the file together on closing and frees the workbook, so a disk error shows
    // up here.
    if (workbook_close(workbook) != LXW_NO_ERROR) throw std::runtime_error("workbook not written");
}

// Shared by both formats. `write_list` is a plain function pointer, so a lambda passed for it must
// not capture anything.
void import_students(benchmark::State& state, const std::string& file_name,
                     void (*write_list)(const School&, const std::string&)) {
    School school = generated_school(300, static_cast<int>(state.range(0)));
    BenchRoot root;
    FaultSwitch faults;
    Drives drives(root.path(), faults);
    drives.provision();
    write_school(drives, School{school.maximums, {}});
    std::string list = (root.path() / file_name).string();
    write_list(school, list);
    for (auto _ : state) {
        // The student file is emptied again before each import, with the clock stopped, so every
        // iteration starts from the same school without students.
        state.PauseTiming();
        write_school(drives, School{school.maximums, {}});
        state.ResumeTiming();
        run(root, {"selvatrix-tool", "import", "students", list});
    }
    state.counters["rows"] = static_cast<double>(school.wishes.size());
}

void ImportStudents(benchmark::State& state) {
    import_students(state, "klassen.csv", [](const School& school, const std::string& file) {
        std::ofstream(file, std::ios::binary) << class_list(school);
    });
}

void ImportStudentsXlsx(benchmark::State& state) {
    import_students(state, "klassen.xlsx", write_class_workbook);
}

long peak_memory_kb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // The highest value the process has reached so far, in kilobytes on Linux. It does not fall
    // when memory is freed, so only a growth can be measured.
    return usage.ru_maxrss;
}

// A class list of 200 MB: refused at its 10,000th row, without reading on.
void RefuseOversizedCsv(benchmark::State& state) {
    BenchRoot root;
    FaultSwitch faults;
    Drives drives(root.path(), faults);
    drives.provision();
    std::string list = (root.path() / "riesig.csv").string();
    {
        // The block closes the stream, so the rows are written out before the import opens the
        // file.
        std::ofstream out(list, std::ios::binary);
        std::string row = "Mustermann;Erika;7c;1;2;3\r\n";
        // 200 << 20 is 209,715,200 bytes; at 27 bytes a row that makes about 7.8 million rows.
        for (std::size_t written = 0; written < (std::size_t{200} << 20); written += row.size()) out << row;
    }
    // Taken after the file is written, so that writing it does not count as growth.
    long peak_before = peak_memory_kb();
    FixedClock clock{DateTime{1990, 3, 5, 10, 30, 0}};
    for (auto _ : state) {
        std::ostringstream out, err;
        std::istringstream in;
        ToolEnvironment environment{root.path(), clock, faults, out, err, in};
        // Here exit code 1 is the wanted result. run() would throw on it, so the tool is called
        // directly.
        if (run_tool({"selvatrix-tool", "import", "students", list}, environment) != 1)
            throw std::runtime_error("the file was not refused");
    }
    state.counters["file_mb"] = 200;
    state.counters["peak_memory_kb"] = static_cast<double>(peak_memory_kb());
    state.counters["peak_memory_growth_kb"] = static_cast<double>(peak_memory_kb() - peak_before);
}

void Sort(benchmark::State& state) {
    School school = generated_school(300, static_cast<int>(state.range(0)));
    BenchRoot root;
    FaultSwitch faults;
    Drives drives(root.path(), faults);
    drives.provision();
    write_school(drives, school);
    std::vector<std::string> args = {"selvatrix-tool", "sort", "--by", "class"};
    if (state.range(1)) args.push_back("--german");
    for (auto _ : state) run(root, args);
    state.counters["students"] = static_cast<double>(school.wishes.size());
}

void Check(benchmark::State& state) {
    School school = generated_school(300, static_cast<int>(state.range(0)));
    BenchRoot root;
    FaultSwitch faults;
    Drives drives(root.path(), faults);
    drives.provision();
    write_school(drives, school);
    FixedClock clock{DateTime{1990, 3, 5, 10, 30, 0}};
    for (auto _ : state) {
        std::ostringstream out, err;
        std::istringstream in;
        ToolEnvironment environment{root.path(), clock, faults, out, err, in};
        run_tool({"selvatrix-tool", "check"}, environment);  // 1 when places fall short: measured all the same
    }
    state.counters["students"] = static_cast<double>(school.wishes.size());
}

// The class list of ImportStudents brought in, then its wishes again: every
// row names its student by surname, first name and class.
void ImportWishes(benchmark::State& state) {
    School school = generated_school(300, static_cast<int>(state.range(0)));
    BenchRoot root;
    FaultSwitch faults;
    Drives drives(root.path(), faults);
    drives.provision();
    write_school(drives, School{school.maximums, {}});
    std::string list = (root.path() / "klassen.csv").string();
    std::ofstream(list, std::ios::binary) << class_list(school);
    run(root, {"selvatrix-tool", "import", "students", list, "--accept-grades"});
    for (auto _ : state) run(root, {"selvatrix-tool", "import", "wishes", list, "--replace", "--accept-grades"});
    state.counters["rows"] = static_cast<double>(school.wishes.size());
}

// One student's record changed and committed, as one placement is, in a
// data directory of 9,999 students whose history holds nothing (0) or is
// full (40 earlier steps that each rewrote the whole student file): what
// keeping the history adds to the smallest step.
void CommitWithHistory(benchmark::State& state) {
    BenchRoot root;
    FaultSwitch faults;
    Drives drives(root.path(), faults);
    drives.provision();
    FolderLock held = drives.lock_folder(kDefaultDataPath);
    std::string students(static_cast<std::size_t>(StudentRecord::kLength) * 9999, ' ');
    for (int step = 0; step < state.range(0); ++step) {
        DataChange change = open_data_change(drives, held, kDefaultDataPath);
        students.assign(students.size(), static_cast<char>('A' + step % 26));
        change.replace(data_file::kStudents, students);
        change.commit({.name = "Neues Schuljahr"_cp, .program = "MONDO-KLAR", .at = {}});
    }
    DataChange change = open_data_change(drives, held, kDefaultDataPath);
    RecordFile file = student_file(change);
    long number = 0;
    for (auto _ : state) {
        file.write(1 + number % 9999, std::string(StudentRecord::kLength, static_cast<char>('a' + number % 26)));
        change.commit({.name = "Schüler zugeteilt"_cp, .program = "SELVA-TRIX", .at = {}});
        ++number;
    }
    state.counters["history_mb"] =
        static_cast<double>(std::filesystem::file_size(root.path() / "A/DATEN/VERLAUF.DAT")) / (1 << 20);
}

// A line "NAME: N kB" of /proc/self/status.
long status_kb(const std::string& name) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(name + ":")) return std::stol(line.substr(name.size() + 1));
    return 0;
}

// The peak resident memory of a process that runs one import, measured in a
// child of its own whose peak starts again at the fork: an upper bound, as
// it counts what the benchmark held.
double import_peak_mb(const BenchRoot& root, const std::vector<std::string>& args) {
    int ends[2];
    if (pipe(ends) != 0) throw std::runtime_error("no pipe");
    pid_t child = fork();
    if (child == 0) {
        std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
        FixedClock clock{DateTime{1990, 3, 5, 10, 30, 0}};
        FaultSwitch faults;
        std::ostringstream out, err;
        std::istringstream in;
        ToolEnvironment environment{root.path(), clock, faults, out, err, in};
        run_tool(args, environment);
        long peak = status_kb("VmHWM");
        ssize_t written = write(ends[1], &peak, sizeof peak);
        _exit(written == sizeof peak ? 0 : 1);
    }
    close(ends[1]);
    long peak = -1;
    if (read(ends[0], &peak, sizeof peak) != sizeof peak) peak = -1;
    close(ends[0]);
    waitpid(child, nullptr, 0);
    return static_cast<double>(peak) / 1024;
}

// A hostile workbook at the size that did harm, refused: its file size,
// the time of a refusal, and the memory it took.
void RefuseHostileWorkbook(benchmark::State& state, const HostileWorkbook& shape) {
    BenchRoot root;
    FaultSwitch faults;
    Drives drives(root.path(), faults);
    drives.provision();
    std::string file = write_zip(root.path() / shape.file_name, shape.entries(shape.damaging_size));
    std::vector<std::string> args = {"selvatrix-tool", "import", "students", file};
    args.insert(args.end(), shape.options.begin(), shape.options.end());
    FixedClock clock{DateTime{1990, 3, 5, 10, 30, 0}};
    for (auto _ : state) {
        std::ostringstream out, err;
        std::istringstream in;
        ToolEnvironment environment{root.path(), clock, faults, out, err, in};
        if (run_tool(args, environment) != 1) throw std::runtime_error(std::string(shape.what) + " was not refused");
    }
    state.counters["file_kb"] = static_cast<double>(std::filesystem::file_size(file)) / 1024;
    state.counters["peak_rss_mb"] = import_peak_mb(root, args);
}

}  // namespace

// Each hostile workbook, by what makes it hostile.
const bool kHostileWorkbooks = [] {
    for (const HostileWorkbook& shape : hostile_workbooks())
        benchmark::RegisterBenchmark(("RefuseHostileWorkbook/" + std::string(shape.what)).c_str(),
                                     [shape](benchmark::State& state) { RefuseHostileWorkbook(state, shape); })
            ->Unit(benchmark::kMillisecond);
    return true;
}();

// First, so that the growth of the peak memory is its own.
BENCHMARK(RefuseOversizedCsv)->Unit(benchmark::kMillisecond);
// Arguments: projects, students.
BENCHMARK(OptimumFlow)->Args({40, 800})->Args({300, 9999})->Unit(benchmark::kMillisecond);
// Arguments: projects, students, the minimums in percent of the maximums.
BENCHMARK(OptimumMinimums)
    ->ArgsProduct({{40}, {800}, {33, 60, 80}})
    ->ArgsProduct({{300}, {9999}, {33, 60, 80}})
    ->Unit(benchmark::kMillisecond);
// Arguments: the same, and the seed.
BENCHMARK(OptimumMinimumsOtherSeeds)->ArgsProduct({{300}, {9999}, {80}, {4, 8}})->Unit(benchmark::kMillisecond);
BENCHMARK(OptimumMinimumsLimited)
    ->ArgsProduct({{300}, {9999}, {33, 60, 80}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MinimumsProgram, proof, nullptr)
    ->ArgsProduct({{40}, {800}, {33, 60, 80}})
    ->ArgsProduct({{300}, {9999}, {33, 60, 80}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// The whole program within a limit of 0.1 s and of 1 s.
BENCHMARK_CAPTURE(MinimumsProgram, limit_0_1_s, "0.1")
    ->ArgsProduct({{300}, {9999}, {60, 80}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MinimumsProgram, limit_1_s, "1")
    ->ArgsProduct({{300}, {9999}, {60, 80}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SolverOnModel, cbc, "cbc")
    ->ArgsProduct({{40}, {800}, {33, 60, 80}})
    ->ArgsProduct({{300}, {9999}, {33, 60, 80}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SolverOnModel, glpsol, "glpsol")
    ->ArgsProduct({{40}, {800}, {33, 60, 80}})
    ->ArgsProduct({{300}, {9999}, {33, 60, 80}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(OptimumCommand)->Args({40, 800})->Args({300, 9999})->Unit(benchmark::kMillisecond);
// Argument: rows.
BENCHMARK(ImportStudents)->Arg(9999)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportStudentsXlsx)->Arg(9999)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportWishes)->Arg(9999)->Unit(benchmark::kMillisecond);
// Arguments: students, German order.
BENCHMARK(Sort)->Args({800, 0})->Args({9999, 0})->Args({9999, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(Check)->Arg(9999)->Unit(benchmark::kMillisecond);
BENCHMARK(CommitWithHistory)->Arg(0)->Arg(40)->Unit(benchmark::kMillisecond);

// Supplies main(), which runs the benchmarks registered above.
BENCHMARK_MAIN();
