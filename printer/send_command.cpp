/*
 * Reads the send command from the settings file, runs it on a private copy of the PDF and logs the
 * outcome. send_command cuts the setting into words with split_command; send_pdf adds the path of
 * the copy, starts the command with its output on a pipe and leaves the waiting to Run. Run
 * watches the clock and the amount of output and clears away what the command started before
 * send_pdf judges the exit status. The copy and the pipe belong to objects local to send_pdf, so
 * they go on return and on a throw alike.
 */
#include "printer/send_command.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <utility>

#include "files/disk_steps.h"
#include "printer/process_tree.h"
#include "text/utf8.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kLogTail = 64 * 1024;              // of each run's output, kept in send.log
constexpr std::size_t kEndlessOutput = 4 * 1024 * 1024;  // more than any printer command says
constexpr std::chrono::seconds kLongestEnding(5);        // for what the command started to end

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

std::string describe(const std::vector<std::string>& command) {
    std::string text;
    for (const std::string& word : command) text += (text.empty() ? "" : " ") + word;
    return text;
}

// The PDF for the command: a copy under its own name in a new folder that
// only this user can enter, removed after the send. Its path is absolute,
// so it cannot be taken for an option either.
class PrivateCopy {
  public:
    PrivateCopy(const std::string& bytes, const std::string& name) {
        std::string pattern = (fs::absolute(fs::temp_directory_path()) / "selvatrix-send-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error(name + " lässt sich nicht kopieren: " + std::strerror(errno));
        folder_ = pattern;
        path_ = folder_ / name;
        disk::File file{open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)};
        // The result of close counts too, because a write error may show only there.
        if (file.fd() < 0 || disk::write_all(file.fd(), bytes) < bytes.size() || close(file.release()) != 0) {
            // The reason is kept first, since removing the folder may change errno. The folder is
            // removed by hand because no destructor runs for an object whose constructor throws.
            std::string why = std::strerror(errno);
            remove();
            throw std::runtime_error(name + " lässt sich nicht nach " + folder_.string() + " kopieren: " + why);
        }
    }
    ~PrivateCopy() { remove(); }
    PrivateCopy(const PrivateCopy&) = delete;
    PrivateCopy& operator=(const PrivateCopy&) = delete;

    const fs::path& path() const { return path_; }

  private:
    void remove() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    fs::path folder_, path_;
};

struct Pipe {
    int read = -1, write = -1;
    ~Pipe() {
        if (read >= 0) close(read);
        if (write >= 0) close(write);
    }
};

// What a run printed: the last kLogTail bytes and how many there were in all.
struct Output {
    std::string tail;
    std::size_t total = 0;

    void add(const char* bytes, std::size_t count) {
        total += count;
        tail.append(bytes, count);
        // Cutting only beyond twice the limit spares moving the text on each read. At 132000 bytes
        // the first 66464 go and 65536 stay, while `total` still counts them.
        if (tail.size() > 2 * kLogTail) tail.erase(0, tail.size() - kLogTail);
    }
    std::string for_log() const {
        std::string kept = tail.size() > kLogTail ? tail.substr(tail.size() - kLogTail) : tail;
        std::string text;
        // After 70000 bytes in all, 65536 are kept and the note speaks of 4464.
        if (total > kept.size())
            text = "(" + std::to_string(total - kept.size()) + " Bytes Ausgabe davor weggelassen)\n";
        text += kept;
        if (!text.empty() && text.back() != '\n') text += '\n';
        return text;
    }
};

// Reads the command's output until it ends; the child's exit status, or a
// reason why it was stopped. The group is ended in every case, then every
// other process the command started.
struct Run {
    pid_t child;
    int output_fd;
    std::chrono::milliseconds longest;
    std::vector<pid_t> kept;  // the children this process had before
    Output output;

    bool ended = false;  // the command has ended; it stays unreaped until its group is ended
    int status = 0;
    std::string stopped;

    // Loops until the command has ended or a limit stops it. The end of the output is not waited
    // for once the command is gone, as a process it left behind may hold the pipe open for long.
    // The clearing up below the loop runs whichever way it was left.
    void wait() {
        auto deadline = std::chrono::steady_clock::now() + longest;
        bool open = true;
        while (!ended || open) {
            ended = ended || has_ended();
            if (ended && open) {
                drain_available();  // what it printed before it ended
                break;
            }
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                stopped = "war nach " + std::to_string(longest.count() / 1000.0).substr(0, 4) + " s nicht fertig";
                break;
            }
            // At most 20 ms at a time, so that the end of a silent command is noticed soon even
            // while the pipe stays open.
            int wait_ms = static_cast<int>(std::min<long>(left.count(), 20));
            if (open) {
                pollfd input{output_fd, POLLIN, 0};
                if (poll(&input, 1, wait_ms) > 0) open = read_some();
            } else {
                poll(nullptr, 0, wait_ms);
            }
            if (output.total > kEndlessOutput) {
                stopped = "gab mehr als " + std::to_string(kEndlessOutput / (1024 * 1024)) + " MB aus";
                break;
            }
        }
        // The command leads its group, so its number names the group too. While it is unreaped the
        // system cannot give that number to another process, which is why the signal comes before
        // waitpid.
        kill(-child, SIGKILL);
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        if (!end_descendants(kept, kLongestEnding) && stopped.empty())
            stopped = "startete einen Prozess, der sich nicht beenden ließ,";
    }

    bool has_ended() const {
        siginfo_t info{};
        // WNOWAIT leaves the child to be reaped later. With WNOHANG the call also returns 0 when
        // nothing has ended; si_pid then stays 0, hence the second test.
        return waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == child;
    }

    bool read_some() {
        char buffer[65536];
        ssize_t got = read(output_fd, buffer, sizeof buffer);
        if (got < 0) return errno == EINTR || errno == EAGAIN;
        if (got == 0) return false;
        output.add(buffer, static_cast<std::size_t>(got));
        return true;
    }

    void drain_available() {
        // 64 rounds of at most 65536 bytes make 4 MB, so a process that goes on printing cannot
        // hold up the ending.
        for (int rounds = 0; rounds < 64; ++rounds) {
            pollfd input{output_fd, POLLIN, 0};
            if (poll(&input, 1, 0) <= 0 || !read_some()) return;
        }
    }
};

}  // namespace

// Quotes may open inside a word and are dropped, so a"b c"d is the single word ab cd, and an empty
// pair makes an empty word. There is no escape character: a backslash is kept as it stands.
std::vector<std::string> split_command(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && is_blank(line[i])) ++i;
        if (i == line.size()) break;
        std::string word;
        while (i < line.size() && !is_blank(line[i])) {
            char quote = line[i];
            if (quote == '"' || quote == '\'') {
                std::size_t close = line.find(quote, i + 1);
                if (close == std::string_view::npos)
                    throw std::runtime_error("ein Anführungszeichen wird nicht geschlossen");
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

// Of several send lines the last one wins, even if it is empty. Comments and blank lines count
// towards the number given in SettingsRefused.
std::vector<std::string> send_command(const fs::path& root) {
    std::ifstream in(root / kPrinterSettingsFile, std::ios::binary);
    if (!in) return {};
    std::vector<std::string> command;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (number == 1 && line.rfind(utf8::kByteOrderMark, 0) == 0) line.erase(0, utf8::kByteOrderMark.size());
        std::string setting = trimmed(line);
        if (setting.empty() || setting[0] == '#') continue;
        // Only the first = divides, so arguments may hold more of them, as in send = lp -o
        // media=A4.
        std::size_t equals = setting.find('=');
        if (equals == std::string::npos || trimmed(setting.substr(0, equals)) != "send")
            throw SettingsRefused(number,
                                  "nur »send = BEFEHL ARGUMENTE« lässt sich einstellen, nicht »" + setting + "«");
        try {
            command = split_command(setting.substr(equals + 1));
        } catch (const std::runtime_error& error) {
            throw SettingsRefused(number, error.what());
        }
    }
    return command;
}

void log_line(const OpenFolder& folder, const std::string& line) {
    try {
        int fd = folder.open_to_append(std::string(kSendLog));
        std::string text = line + "\n";
        disk::write_all(fd, text);
        close(fd);
    } catch (const std::runtime_error&) {
    }
}

void send_pdf(const std::vector<std::string>& command, const OpenFolder& pdf_folder, const std::string& pdf_name,
              const OpenFolder& log_folder, std::chrono::milliseconds longest) {
    auto fail = [&](const std::string& failure) {
        log_line(log_folder, failure);
        throw std::runtime_error(failure);
    };
    // Declared outside the try block so that the copy lasts until the command has been waited for.
    std::optional<PrivateCopy> pdf;
    try {
        pdf.emplace(pdf_folder.read(pdf_name), pdf_name);
    } catch (const std::runtime_error& error) {
        fail(std::string(error.what()) + "; es wird nichts gesendet");
    }
    // The log names the PDF of the printer folder, which the copy is of.
    std::vector<std::string> words = command;
    words.push_back((pdf_folder.path() / pdf_name).string());
    std::string what = describe(words);
    log_line(log_folder, what);
    // Swapped after the log line was made and before pointers into `words` are taken below;
    // changing `words` after that could leave them dangling.
    words.back() = pdf->path().string();

    Pipe output;
    int ends[2];
    // O_CLOEXEC keeps the pipe's own descriptors out of the command; the copies made on 1 and 2
    // stay open in it.
    if (pipe2(ends, O_CLOEXEC) != 0) fail(what + ": " + std::strerror(errno));
    output.read = ends[0];
    output.write = ends[1];
    std::vector<char*> arguments;
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output.write, 1);
    posix_spawn_file_actions_adddup2(&actions, output.write, 2);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);  // a group of its own, led by the command
    // Taken before the start, so the command itself is not among the children to be spared. The
    // subreaper must be in place by then too, or an early orphan would be handed elsewhere.
    std::vector<pid_t> kept = children_of_this_process();
    Subreaper subreaper;
    pid_t child = 0;
    int started = posix_spawnp(&child, arguments[0], &actions, &attributes, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (started != 0) fail(what + ": " + words[0] + " lässt sich nicht starten: " + std::strerror(started));
    // While this process held a writing end, reading would never reach the end of the output. The
    // -1 keeps Pipe from closing it a second time.
    close(std::exchange(output.write, -1));

    Run run{child, output.read, longest, kept, {}, false, 0, {}};
    run.wait();
    std::string printed = run.output.for_log();
    // log_line adds a line break itself, so the last one is taken off.
    if (!printed.empty()) log_line(log_folder, printed.substr(0, printed.size() - 1));
    // Asked before the status: a command stopped at a limit was killed here and would otherwise be
    // reported as ended by a signal.
    if (!run.stopped.empty()) fail(what + " " + run.stopped + " und wurde angehalten");
    int status = run.status;
    if (WIFSIGNALED(status)) fail(what + " wurde durch Signal " + std::to_string(WTERMSIG(status)) + " beendet");
    if (WEXITSTATUS(status) != 0) fail(what + " endete mit dem Fehlercode " + std::to_string(WEXITSTATUS(status)));
}
