// The selvatrix-web program itself: its help and exit codes, a German line
// per refusal, SIGTERM, and a server killed while students save: after the
// restart every wish that got its receipt is there.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "round/round.h"
#include "round/round_folder.h"
#include "web/served_round.h"

// Starts the built server as a child process and judges it from outside, by its exit code, its
// output, its HTTP answers and the round it leaves on disk. WebProgram owns the child: the
// constructor spawns it, answers() waits until it serves, exit_code() waits until it ends, and the
// destructor kills what still runs. Where a test needs a round, it creates it first, because the
// program takes its port from there. Each TempRoot is declared before the programs using it, so
// they are gone before their folder.
extern char** environ;

namespace {

// The program running on a drive root, its output in files.
class WebProgram {
  public:
    // The program's own SELVATRIX_ROOT replaces an inherited one, so the child sees a single
    // value. Programs on the same root share one output file, which each start empties: read an
    // earlier program's output before starting the next.
    WebProgram(const std::filesystem::path& root, std::vector<std::string> args = {}) : out_(root / "web-out.txt") {
        std::vector<std::string> environment = {"SELVATRIX_ROOT=" + root.string()};
        for (char** variable = environ; *variable; ++variable)
            if (std::string(*variable).rfind("SELVATRIX_ROOT=", 0) != 0) environment.push_back(*variable);
        args.insert(args.begin(), SELVATRIX_WEB);
        // These point into the strings of args and environment, so both vectors must be complete
        // by now and live until the spawn. posix_spawn finds the end of each list by its null
        // pointer.
        std::vector<char*> argv, envp;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        for (std::string& variable : environment) envp.push_back(variable.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // The file actions run in the order added: descriptor 1 must already be the file when 2 is
        // made its copy.
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        posix_spawn(&pid_, SELVATRIX_WEB, &files, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&files);
    }
    ~WebProgram() {
        // After the child is reaped pid_ is -1, and kill(-1) would signal every process the user
        // may reach.
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    // Waits until it answers on the port or has ended (bounded).
    bool answers(int port) {
        for (int i = 0; i < 200; ++i) {
            if (HttpClient(port).get("/").status == 200) return true;
            // WNOHANG returns the pid only once the child has ended. Its status can be fetched
            // just once, so it is kept in status_ for a later exit_code().
            if (waitpid(pid_, &status_, WNOHANG) == pid_) {
                pid_ = -1;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return false;
    }
    // The exit code, waiting at most 10 s; -1 when it did not end or was killed.
    int exit_code() {
        // Skipped when answers() has already reaped the child; the stored status then gives the
        // result.
        for (int i = 0; pid_ > 0 && i < 400; ++i) {
            if (waitpid(pid_, &status_, WNOHANG) == pid_)
                pid_ = -1;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        if (pid_ > 0) return -1;
        // A child ended by a signal has no exit code and also gives -1, so an expected 0 proves
        // that it ended by itself.
        return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
    }
    void signal(int number) { kill(pid_, number); }
    std::string output() const {
        std::ifstream file(out_);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

  private:
    std::filesystem::path out_;
    // -1 when there is no child left to wait for; only then does status_ hold a final status.
    pid_t pid_ = -1;
    int status_ = 0;
};

TEST(WebProgram, HelpUsageAndRefusals) {
    TempRoot root;
    WebProgram help(root.path(), {"--help"});
    EXPECT_EQ(help.exit_code(), 0);
    for (const char* option : {"--per-address", "--teachers-from", "--tls"})
        EXPECT_NE(help.output().find(option), std::string::npos) << option;

    struct Case {
        std::vector<std::string> args;
        int code;
        std::string line;
    };
    // Exit code 2 means arguments that cannot be used, 1 a start refused for another reason. This
    // root has no round either, yet the last row expects the line about the certificate, so that
    // is read before the round is looked for.
    for (const Case& c : std::vector<Case>{
             {{"--bogus"}, 2, ""},
             {{"--per-address", "0"}, 2, ""},
             {{"--teachers-from", "schule"}, 2, "ein Netz wie 192.168.1.0/24"},
             {{}, 1, "selvatrix-web: Auf diesem Laufwerk gibt es keine Wahlrunde.\n"},
             {{"--tls", "/nirgends/cert.pem", "/nirgends/key.pem"},
              1,
              "selvatrix-web: Das Zertifikat /nirgends/cert.pem lässt sich nicht lesen.\n"},
         }) {
        WebProgram program(root.path(), c.args);
        EXPECT_EQ(program.exit_code(), c.code) << c.args.size();
        EXPECT_NE(program.output().find(c.line), std::string::npos) << program.output();
    }
}

TEST(WebProgram, OneServerPerRoundAndSigtermEndsIt) {
    TempRoot root;
    int port = free_port();
    create_round(root.path(), small_school(port));
    WebProgram first(root.path());
    ASSERT_TRUE(first.answers(port)) << first.output();
    EXPECT_NE(first.output().find(
                  "selvatrix-web: Die Wahlrunde ist offen auf http://127.0.0.1:" + std::to_string(port) + "/\n"),
              std::string::npos)
        << first.output();
    // The first server is still running and holds the round, so this one must refuse and leave it
    // untouched.
    WebProgram second(root.path());
    EXPECT_EQ(second.exit_code(), 1);
    EXPECT_NE(second.output().find("selvatrix-web: Die Wahlrunde ist in Gebrauch"), std::string::npos)
        << second.output();
    first.signal(SIGTERM);
    // An unhandled SIGTERM would give -1 here; 0 shows that the program catches it and closes down
    // in order.
    EXPECT_EQ(first.exit_code(), 0);
    EXPECT_NE(first.output().find("selvatrix-web: beendet.\n"), std::string::npos);
    // The port is free again at once.
    WebProgram again(root.path());
    EXPECT_TRUE(again.answers(port)) << again.output();
}

// What a command printed, or nullopt when it could not run.
std::optional<std::string> command_output(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return std::nullopt;
    std::string output;
    char chunk[4096];
    while (std::size_t n = std::fread(chunk, 1, sizeof chunk, pipe)) output.append(chunk, n);
    // A command that fails counts like one that could not run, and its output is dropped. The wait
    // for the TLS server relies on this.
    if (pclose(pipe) != 0) return std::nullopt;
    return output;
}

TEST(WebProgram, WahlBeendenEndsTheServer) {
    TempRoot root;
    int port = free_port();
    OpenedRound opened = create_round(root.path(), small_school(port));
    WebProgram program(root.path());
    ASSERT_TRUE(program.answers(port)) << program.output();
    Phone teacher(port);
    // The page is fetched before each post for its form token, and again after the login.
    teacher.get("/lehrer");
    teacher.post("/lehrer/anmelden", "schluessel=" + opened.teacher_token);
    teacher.get("/lehrer");
    HttpAnswer ended = teacher.post("/lehrer/beenden", "sicher=ja");
    EXPECT_NE(ended.body.find("Die Wahl ist beendet."), std::string::npos);
    // No signal is sent: the teacher's post alone has to end the process.
    EXPECT_EQ(program.exit_code(), 0);
    EXPECT_TRUE(Round::load(root.path(), LogRepair::None).log().ended);
}

TEST(WebProgram, HttpsWithTheSchoolsCertificate) {
    TempRoot root;
    std::string cert = (root.path() / "cert.pem").string(), key = (root.path() / "key.pem").string();
    // -nodes leaves the key without a passphrase, which nobody could type in for the server.
    // Without openssl or curl the test is skipped, not failed.
    if (!command_output("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 -keyout " + key +
                        " -out " + cert + " 2>/dev/null") ||
        !command_output("curl --version"))
        GTEST_SKIP() << "openssl and curl make and read the test's certificate";
    int port = free_port();
    Snapshot school = small_school(port);
    // A round whose slips point at http would not be answered under TLS, and the other way round.
    create_round(root.path(), school);
    WebProgram plain_round(root.path(), {"--tls", cert, key});
    EXPECT_EQ(plain_round.exit_code(), 1);
    EXPECT_NE(plain_round.output().find("ohne --https eröffnet"), std::string::npos) << plain_round.output();
    // The choice of http or https belongs to the round, so the old one has to go before another is
    // created with https set.
    std::filesystem::remove_all(root.path() / kRoundFolderName);
    school.https = true;
    create_round(root.path(), school);
    WebProgram without_tls(root.path());
    EXPECT_EQ(without_tls.exit_code(), 1);
    EXPECT_NE(without_tls.output().find("Bitte mit --tls ZERTIFIKAT SCHLÜSSEL starten."), std::string::npos)
        << without_tls.output();
    WebProgram program(root.path(), {"--tls", cert, key});
    std::optional<std::string> answer;
    // answers() speaks plain HTTP and cannot be used here. curl fails until the port is open,
    // which gives nullopt and another try; -k accepts the self-signed certificate, and only the
    // headers are printed.
    for (int i = 0; i < 200 && !answer; ++i) {
        answer = command_output("curl -sk -D - -o /dev/null https://127.0.0.1:" + std::to_string(port) + "/");
        if (!answer) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    ASSERT_TRUE(answer) << program.output();
    EXPECT_EQ(answer->rfind("HTTP/1.1 200", 0), 0u) << *answer;
    EXPECT_NE(answer->find("; HttpOnly; SameSite=Strict; Secure"), std::string::npos) << *answer;
    EXPECT_NE(program.output().find("auf https://127.0.0.1:"), std::string::npos) << program.output();
    // Plain HTTP gets no page.
    EXPECT_NE(HttpClient(port, "", 2000).get("/").status, 200);
}

TEST(WebProgram, EveryAcknowledgedWishOutlivesAKill) {
    TempRoot root;
    int port = free_port();
    Snapshot school = small_school(port);
    school.deadline = {2099, 12, 31, 18, 0, 0};  // the program runs on the real clock
    school.students.clear();
    // Far more students than the 40 receipts awaited below, so the kill can fall while others are
    // still saving.
    for (int number = 1; number <= 200; ++number)
        school.students.push_back(round_student(number, "Schüler" + std::to_string(number), "Kim", "7a", 7));
    OpenedRound opened = create_round(root.path(), school);
    auto program = std::make_unique<WebProgram>(root.path());
    ASSERT_TRUE(program->answers(port)) << program->output();

    std::mutex mutex;
    std::map<int, Wishes> acknowledged;
    std::atomic<int> next{0};
    std::vector<std::thread> students;
    for (int t = 0; t < 8; ++t)
        students.emplace_back([&] {
            // The shared counter hands each student to exactly one of the eight threads.
            for (int i = next++; i < static_cast<int>(opened.codes.size()); i = next++) {
                auto [number, code] = opened.codes[static_cast<std::size_t>(i)];
                Phone phone(port);
                phone.log_in(code);
                phone.get("/");
                // Odd numbers get 2, 1, 4 and even ones 1, 2, 4: student 1 has 1 + 1 = 2 and 2 - 1
                // = 1. The projects always differ, and a wish stored under a neighbour's number
                // would show.
                Wishes wishes{1 + number % 2, 2 - number % 2, 4};
                HttpAnswer saved = phone.post("/speichern", "wunsch1=" + std::to_string(wishes.first) + "&wunsch2=" +
                                                                std::to_string(wishes.second) + "&wunsch3=4");
                if (saved.status == 0) return;  // the server is gone
                // Only the redirect to the receipt is a promise. A post cut off by the kill may be
                // in the log or not, and the test claims nothing about it.
                if (saved.status == 303 && saved.header("location") == "/quittung") {
                    std::lock_guard lock(mutex);
                    acknowledged[number] = wishes;
                }
            }
        });
    for (int i = 0; i < 400; ++i) {
        {
            // The inner block frees the lock before the sleep, or the students could not record
            // their receipts meanwhile.
            std::lock_guard lock(mutex);
            if (acknowledged.size() >= 40) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // SIGKILL cannot be caught, so nothing can be written out afterwards: a wish survives only if
    // it had left the process before its receipt was sent.
    program->signal(SIGKILL);
    // Once all threads are joined, the map can be read without the lock.
    for (std::thread& student : students) student.join();
    // Reaps the killed server, so that the round and the port are free for the next one.
    program.reset();
    ASSERT_GE(acknowledged.size(), 40u);
    // If every student had been served, the kill would have interrupted nothing and the test would
    // prove nothing.
    ASSERT_LT(acknowledged.size(), opened.codes.size()) << "the kill came after every student";

    WebProgram restarted(root.path());
    ASSERT_TRUE(restarted.answers(port)) << restarted.output();
    Round round = Round::load(root.path(), LogRepair::None);
    for (const auto& [number, wishes] : acknowledged) {
        const LoggedWish* logged = round.online_wish(number);
        // A null pointer means that the log has no online wish for this student, here a lost
        // receipt.
        ASSERT_NE(logged, nullptr) << number;
        EXPECT_EQ(logged->wishes, wishes) << number;
    }
    // And the restarted server shows them.
    auto [number, wishes] = *acknowledged.begin();
    Phone phone(port);
    for (const auto& [student, code] : opened.codes)
        if (student == number) phone.log_in(code);
    EXPECT_NE(phone.get("/").body.find("<option value=\"" + std::to_string(wishes.first) + "\" selected>"),
              std::string::npos);
}

}  // namespace
