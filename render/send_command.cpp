/*
 * Reads the send command from the settings file and runs it on a PDF. `send_command` finds the
 * setting and lets `split_command` cut it into words; `send_pdf` adds the PDF, starts the program
 * with its output in the log and polls until it ends. Failures come out as `std::runtime_error`;
 * those of the program are written to the log as well.
 */
#include "render/send_command.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr auto kLongestSend = std::chrono::seconds(60);

bool is_blank(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\r';
}

// A line of the settings file (UTF-8) without blanks around it.
std::string trimmed(std::string_view line) {
    std::size_t first = 0, last = line.size();
    while (first < last && is_blank(line[first])) ++first;
    while (last > first && is_blank(line[last - 1])) --last;
    return std::string(line.substr(first, last - first));
}

// The file descriptor of the log, closed with the object.
struct LogFile {
    int fd;
    ~LogFile() {
        if (fd >= 0) close(fd);
    }
    void write_line(const std::string& line) const {
        std::string text = line + "\n";
        if (::write(fd, text.data(), text.size()) < 0) {
        }  // the log only explains; it never stops a send
    }
};

std::string describe(const std::vector<std::string>& command) {
    std::string text;
    for (const std::string& word : command) text += (text.empty() ? "" : " ") + word;
    return text;
}

// Waits for the child; one that takes too long is killed.
int wait_for(pid_t child, const std::string& what) {
    // A steady clock, so setting the system time cannot shorten or stretch the wait.
    auto deadline = std::chrono::steady_clock::now() + kLongestSend;
    for (;;) {
        int status = 0;
        // With WNOHANG the call returns 0 while the child still runs; the loop then sleeps 10
        // milliseconds and asks again.
        pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) {
            if (WIFEXITED(status)) return WEXITSTATUS(status);
            throw std::runtime_error(what + " was stopped by signal " + std::to_string(WTERMSIG(status)));
        }
        if (done < 0 && errno != EINTR) throw std::runtime_error(what + ": " + std::strerror(errno));
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            // Collects the killed child, which would otherwise remain as a zombie process.
            waitpid(child, &status, 0);
            throw std::runtime_error(what + " did not finish within a minute");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace

std::vector<std::string> split_command(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && is_blank(line[i])) ++i;
        if (i == line.size()) break;
        std::string word;
        while (i < line.size() && !is_blank(line[i])) {
            // Quotes may open in the middle of a word, and the pieces join: "Raum 1"a gives the
            // one word Raum 1a. A pair with nothing inside, standing alone, gives an empty word
            // rather than none.
            char quote = line[i];
            if (quote == '"' || quote == '\'') {
                std::size_t close = line.find(quote, i + 1);
                if (close == std::string_view::npos) throw std::runtime_error("a quote is not closed");
                word += line.substr(i + 1, close - i - 1);
                i = close + 1;
            } else {
                word += line[i++];
            }
        }
        words.push_back(word);
    }
    return words;
}

std::vector<std::string> send_command(const fs::path& root) {
    fs::path path = root / kPrinterSettingsFile;
    std::ifstream in(path);
    // A settings file that cannot be opened counts as no command, and the caller then sends
    // nothing.
    if (!in) return {};
    std::vector<std::string> command;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::string setting = trimmed(line);
        if (setting.empty() || setting[0] == '#') continue;
        // The first equals sign separates, so the arguments may hold more of them, as in send = lp
        // -o media=A4.
        std::size_t equals = setting.find('=');
        std::string where = path.string() + " line " + std::to_string(number);
        if (equals == std::string::npos || trimmed(setting.substr(0, equals)) != "send")
            throw std::runtime_error(where + ": only \"send = COMMAND ARGUMENTS\" can be set");
        try {
            // A later send line replaces an earlier one.
            command = split_command(setting.substr(equals + 1));
        } catch (const std::runtime_error& error) {
            throw std::runtime_error(where + ": " + error.what());
        }
    }
    return command;
}

void send_pdf(const std::vector<std::string>& command, const fs::path& pdf, const fs::path& log) {
    // Appending puts the child's output behind the lines written here. O_CLOEXEC closes this
    // descriptor in the child; its copies on 1 and 2 stay open.
    LogFile log_file{open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644)};
    if (log_file.fd < 0) throw std::runtime_error("cannot write " + log.string() + ": " + std::strerror(errno));
    std::vector<std::string> words = command;
    words.push_back(pdf.string());
    std::string what = describe(words);
    log_file.write_line(what);

    std::vector<char*> arguments;
    // The pointers lead into `words`, which must not change until the child is started.
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Input comes from /dev/null, so a command that asks for something meets the end of input
    // instead of waiting at the terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, log_file.fd, 1);
    posix_spawn_file_actions_adddup2(&actions, log_file.fd, 2);
    pid_t child = 0;
    // Searches PATH for a name without a slash and returns the error number itself, so the check
    // below does not look at `errno`.
    int started = posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) {
        std::string failure = what + ": cannot start " + words[0] + ": " + std::strerror(started);
        log_file.write_line(failure);
        throw std::runtime_error(failure);
    }
    try {
        int status = wait_for(child, what);
        if (status != 0) throw std::runtime_error(what + " failed with exit code " + std::to_string(status));
    } catch (const std::runtime_error& failure) {
        log_file.write_line(failure.what());
        throw;
    }
}
