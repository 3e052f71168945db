#include "printer/send_command.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "support/harness.h"
#include "support/pdf_reading.h"

namespace fs = std::filesystem;

namespace {

using Words = std::vector<std::string>;

struct PrinterConfTest : ::testing::Test {
    TempRoot root;
    void conf(const std::string& text) { std::ofstream(root.path() / "printer.conf", std::ios::binary) << text; }
};

}  // namespace

TEST(SplitCommand, BlanksSeparateWordsAndQuotesKeepThem) {
    const std::pair<const char*, Words> cases[] = {
        {"lp -d Lehrerzimmer", {"lp", "-d", "Lehrerzimmer"}},
        {"  lpr\t-P  büro  ", {"lpr", "-P", "büro"}},
        {"cp -t \"/home/a b/Listen\"", {"cp", "-t", "/home/a b/Listen"}},
        {"lp -o 'media=A4' x'y z'w", {"lp", "-o", "media=A4", "xy zw"}},
        {"lp; rm -rf ~ $(reboot) | tee", {"lp;", "rm", "-rf", "~", "$(reboot)", "|", "tee"}},
        {"", {}},
    };
    for (const auto& [line, words] : cases) EXPECT_EQ(split_command(line), words) << line;
    EXPECT_THROW(split_command("lp -d \"Büro"), std::runtime_error);
}

TEST_F(PrinterConfTest, TheSendLineNamesTheCommand) {
    EXPECT_EQ(send_command(root.path()), Words{});  // no file: nothing is sent
    conf("# an den Drucker im Lehrerzimmer\r\n\r\n  send = lp -d \"Lehrer zimmer\"\r\n");
    EXPECT_EQ(send_command(root.path()), (Words{"lp", "-d", "Lehrer zimmer"}));
    conf("send =\n");
    EXPECT_EQ(send_command(root.path()), Words{});
}

TEST_F(PrinterConfTest, ALineItCannotReadIsAnErrorThatNamesTheLine) {
    for (const char* text : {"# Drucker\nsende = lp\n", "# Drucker\nlp -d Buero\n", "# Drucker\nsend = lp 'x\n"}) {
        conf(text);
        try {
            send_command(root.path());
            ADD_FAILURE() << text;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("printer.conf, Zeile 2"), std::string::npos) << error.what();
        }
    }
}

TEST_F(PrinterConfTest, AByteOrderMarkBeforeTheFirstLineIsPassedOver) {
    conf("\xEF\xBB\xBFsend = lp -d Buero\r\n");
    EXPECT_EQ(send_command(root.path()), (Words{"lp", "-d", "Buero"}));
    conf("\xEF\xBB\xBF# Drucker\nsend = lp\n");
    EXPECT_EQ(send_command(root.path()), (Words{"lp"}));
}

namespace {

struct SendTest : ::testing::Test {
    TempRoot root;
    SendTest() { std::ofstream(folder() / "JOB.pdf", std::ios::binary) << "%PDF-1.4 Liste"; }
    fs::path folder() const { return root.path(); }
    // The command as a small shell script of the test's own.
    Words script(const std::string& body) {
        fs::path path = root.path() / "senden.sh";
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(path, fs::perms::owner_all);
        return {path.string()};
    }
    void send(const Words& command, std::chrono::milliseconds longest = kLongestSend,
              const std::string& pdf = "JOB.pdf") {
        OpenFolder open_folder(folder());
        send_pdf(command, open_folder, pdf, open_folder, longest);
    }
    std::string log() const { return host_bytes(folder() / "send.log"); }
};

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

TEST_F(SendTest, TheTimeLimitEndsTheCommandsWholeGroup) {
    Words command = script("(sleep 1; echo spaet > " + quoted(folder() / "marke") + ") &\nsleep 30");
    auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(send(command, std::chrono::milliseconds(300)), std::runtime_error);
    EXPECT_LT(seconds_since(start), 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_FALSE(fs::exists(folder() / "marke"));  // what the command started went with it
    EXPECT_NE(log().find("war nach 0.30 s nicht fertig und wurde angehalten"), std::string::npos) << log();
}

TEST_F(SendTest, AProcessThatLeavesTheSessionEndsWithTheSend) {
    // The command leaves a process behind in a session of its own, which no
    // signal to the command's group reaches, and ends without waiting for it.
    fs::path marker = folder() / "zurueckgelassen";
    Words command = script("setsid sh -c 'echo $$ > \"$0.neu\"; mv \"$0.neu\" \"$0\"; exec sleep 30' " +
                           quoted(marker) + " &\nwhile [ ! -e " + quoted(marker) + " ]; do sleep 0.01; done");
    auto start = std::chrono::steady_clock::now();
    send(command);
    EXPECT_LT(seconds_since(start), 5);
    pid_t left = static_cast<pid_t>(std::stol(host_bytes(marker)));
    EXPECT_EQ(kill(left, 0), -1);  // ended and reaped, no zombie either
    EXPECT_EQ(errno, ESRCH);
}

TEST_F(SendTest, OutputWithoutEndIsStoppedAndCountsAsFailed) {
    auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(send({"yes"}), std::runtime_error);
    EXPECT_LT(seconds_since(start), 10);
    EXPECT_LT(log().size(), 66u * 1024);
    EXPECT_NE(log().find("gab mehr als 4 MB aus und wurde angehalten"), std::string::npos);
}

TEST_F(SendTest, TheLogKeepsTheLast64KilobytesOfARun) {
    Words command = script("head -c 100000 /dev/zero | tr '\\0' a\necho Ende");
    send(command);
    std::string text = log();
    std::string first_line = command[0] + " " + (folder() / "JOB.pdf").string() + "\n";
    EXPECT_EQ(text.substr(0, first_line.size()), first_line);
    std::string rest = text.substr(first_line.size());
    std::string note = "(" + std::to_string(100005 - 65536) + " Bytes Ausgabe davor weggelassen)\n";
    EXPECT_EQ(rest, note + std::string(65536 - 5, 'a') + "Ende\n");
}

TEST_F(SendTest, TheCommandGetsAPrivateCopyOfThePdfThatCannotBeTakenForAnOption) {
    std::ofstream(folder() / "-x.pdf", std::ios::binary) << "%PDF-1.4 Strich";
    Words command = script("printf '%s\\n' \"$1\"\ncat \"$1\"\necho\nstat -c %A \"$(dirname \"$1\")\"");
    send(command, kLongestSend, "-x.pdf");
    std::istringstream lines(log());
    std::string run_line, path, bytes, rights;
    std::getline(lines, run_line);
    std::getline(lines, path);
    std::getline(lines, bytes);
    std::getline(lines, rights);
    EXPECT_EQ(path.front(), '/');
    EXPECT_EQ(fs::path(path).filename(), "-x.pdf");
    EXPECT_EQ(bytes, "%PDF-1.4 Strich");
    EXPECT_EQ(rights, "drwx------");
    EXPECT_FALSE(fs::exists(fs::path(path).parent_path()));  // removed after the send
}

TEST_F(SendTest, APdfThatIsNoFileOfItsOwnIsNotSent) {
    TempRoot elsewhere;
    std::ofstream(elsewhere.path() / "fremd.pdf") << "%PDF-1.4 fremd";
    fs::path marker = folder() / "gesendet";
    Words command = script("cp \"$1\" " + quoted(marker));
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        std::string why;
    };
    for (const Case& c : {
             Case{"a link to another file",
                  [&](const fs::path& pdf) { fs::create_symlink(elsewhere.path() / "fremd.pdf", pdf); },
                  " ist ein Verweis (Link); gelesen wird nur eine Datei im Ordner selbst; es wird nichts gesendet"},
             Case{"a FIFO, never waited on", [](const fs::path& pdf) { mkfifo(pdf.c_str(), 0600); },
                  " ist keine Datei; es wird nichts gesendet"},
         }) {
        SCOPED_TRACE(c.what);
        fs::path pdf = folder() / "JOB-2.pdf";
        fs::remove(pdf);
        c.make(pdf);
        EXPECT_THROW(send(command, kLongestSend, "JOB-2.pdf"), std::runtime_error);
        EXPECT_FALSE(fs::exists(marker));
        EXPECT_TRUE(log().ends_with(pdf.string() + c.why + "\n")) << log();
    }
}
