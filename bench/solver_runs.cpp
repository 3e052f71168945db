/*
 * Lets other solvers work on the tool's optimum, for comparison in time and memory. The three
 * functions share no state: a caller writes the model to a file, looks up the solver's path and
 * passes that path first in the arguments of the run. The solver's answer stays in the output
 * file, unparsed. A model that cannot be written or a process that cannot be started throws, while
 * a failing solver shows in the exit code.
 */
#include "solver_runs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

extern char** environ;

namespace bench {

namespace {

// Terms on lines of their own a few at a time: LP readers limit the line length.
class Terms {
  public:
    explicit Terms(std::ofstream& out) : out_(out) {}
    void add(double coefficient, const std::string& name) {
        // The sign is written apart from the number: -3 for x0 becomes " - 3 x0".
        out_ << (coefficient < 0 ? " - " : " + ") << std::abs(coefficient) << " " << name;
        if (++on_line_ % 8 == 0) out_ << "\n";
    }

  private:
    std::ofstream& out_;
    int on_line_ = 0;
};

}  // namespace

// Needs one minimum per project, since minimums is indexed by project without a check; an empty
// list does not stand for 1 here.
void write_lp_model(const OptimumInput& input, const std::vector<int>& minimums, const std::filesystem::path& file) {
    std::ofstream out(file);
    std::vector<WishPlace> places = wish_places(input);
    // With a rank cost of 3 and a bonus of 100, a placement counts -97, so minimising rewards
    // placing a student.
    const long long bonus = placement_bonus(input);
    auto x = [](std::size_t i) { return "x" + std::to_string(i); };
    auto y = [](std::size_t p) { return "y" + std::to_string(p + 1); };
    out << "\\ The optimum with minimums\nMinimize\n obj:";
    Terms objective(out);
    for (std::size_t i = 0; i < places.size(); ++i)
        objective.add(static_cast<double>(input.costs[static_cast<std::size_t>(places[i].choice)] - bonus), x(i));
    out << "\nSubject To\n";
    std::vector<std::vector<std::size_t>> of_student(input.wishes.size()), of_project(input.maximums.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
        of_student[static_cast<std::size_t>(places[i].student)].push_back(i);
        // Projects count from 1 in a wish place, students from 0.
        of_project[static_cast<std::size_t>(places[i].project - 1)].push_back(i);
    }
    for (std::size_t s = 0; s < of_student.size(); ++s) {
        // A student without wishes has no terms, and a row needs at least one.
        if (of_student[s].empty()) continue;
        out << " s" << s + 1 << ":";
        Terms row(out);
        for (std::size_t i : of_student[s]) row.add(1, x(i));
        out << " <= 1\n";
    }
    std::vector<std::size_t> choices;
    for (std::size_t p = 0; p < of_project.size(); ++p) {
        if (of_project[p].empty()) continue;
        // A minimum of 0 or 1 holds for any number of placements, so such a project needs no
        // yes/no.
        bool choice = minimums[p] > 1;
        out << " u" << p + 1 << ":";
        Terms upper(out);
        for (std::size_t i : of_project[p]) upper.add(1, x(i));
        if (!choice) {
            out << " <= " << input.maximums[p] << "\n";
            continue;
        }
        choices.push_back(p);
        // With limits 5 and 13, y = 0 forces the sum of x to 0, and y = 1 allows 5 to 13.
        upper.add(-input.maximums[p], y(p));
        out << " <= 0\n l" << p + 1 << ":";
        Terms lower(out);
        for (std::size_t i : of_project[p]) lower.add(1, x(i));
        lower.add(-minimums[p], y(p));
        out << " >= 0\n";
    }
    out << "Bounds\n";
    for (std::size_t i = 0; i < places.size(); ++i) out << " 0 <= " << x(i) << " <= 1\n";
    // Only y must be declared whole: once it is fixed, the rest is a flow with whole limits, which
    // has a whole optimum.
    out << "Binary\n";
    for (std::size_t p : choices) out << " " << y(p) << "\n";
    out << "End\n";
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::optional<std::filesystem::path> installed(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    // The <= admits an empty last folder, as in a PATH ending in a colon; it yields the bare name,
    // looked up in the current directory.
    for (std::size_t at = 0; at <= folders.size();) {
        std::size_t end = folders.find(':', at);
        if (end == std::string::npos) end = folders.size();
        std::filesystem::path candidate = std::filesystem::path(folders.substr(at, end - at)) / program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        at = end + 1;
    }
    return std::nullopt;
}

ProgramRun run_program(const std::vector<std::string>& args, const std::vector<std::string>& environment,
                       const std::filesystem::path& output) {
    // A process started from this one counts this one's memory as its own
    // until it has started the program; GNU time's child starts from a small one.
    std::filesystem::path peak_file = output.string() + ".peak";
    std::vector<std::string> timed = {"/usr/bin/time", "-f", "%M", "-o", peak_file.string()};
    timed.insert(timed.end(), args.begin(), args.end());
    // These pointers borrow from timed and environment, so neither may change before the spawn.
    std::vector<char*> argv;
    for (const std::string& arg : timed) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (char** variable = environ; *variable != nullptr; ++variable) envp.push_back(*variable);
    for (const std::string& variable : environment) envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    auto begin = std::chrono::steady_clock::now();
    pid_t pid = 0;
    // Returns the error number itself, not through errno. It starts GNU time, so a solver that
    // time cannot start shows up in the exit code instead.
    int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) throw std::runtime_error("cannot start " + args[0] + ": " + std::strerror(failed));
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) throw std::runtime_error("lost " + args[0]);
    ProgramRun run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    // Read after the wait, because time writes the figure once its child has ended.
    std::ifstream(peak_file) >> run.peak_memory_kb;
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace bench
