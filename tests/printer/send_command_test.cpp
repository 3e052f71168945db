/*
 * Follows the way from printer.conf to a finished command. split_command cuts a line into words,
 * send_command finds the send line and returns its words, and send_pdf runs them with the PDF's
 * path as last argument and writes the command line and its output to send.log. An empty word list
 * means that nothing is to be sent; a line that cannot be read throws. The send tests run real
 * processes, so some of them take a second or more.
 */
#include "printer/send_command.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "support/harness.h"
#include "support/pdf_reading.h"

namespace fs = std::filesystem;

namespace {

using Words = std::vector<std::string>;

struct PrinterConfTest : ::testing::Test {
    TempRoot root;
    // Replaces the whole file, so one test can try several versions in turn. Binary mode keeps
    // line ends and a byte order mark as given.
    void conf(const std::string& text) { std::ofstream(root.path() / "printer.conf", std::ios::binary) << text; }
};

}  // namespace

TEST(SplitCommand, BlanksSeparateWordsAndQuotesKeepThem) {
    // No shell reads the line: ; | ~ and $( ) stay plain characters of their words. A quote may
    // also open inside a word, so x'y z'w becomes the one word "xy zw".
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
    // A send line without a command is no error; it means the same as having no file.
    conf("send =\n");
    EXPECT_EQ(send_command(root.path()), Words{});
}

TEST_F(PrinterConfTest, ALineItCannotReadIsAnErrorThatNamesTheLine) {
    for (const char* text : {"# Drucker\nsende = lp\n", "# Drucker\nlp -d Buero\n", "# Drucker\nsend = lp 'x\n"}) {
        conf(text);
        try {
            send_command(root.path());
            // Unlike FAIL, this does not leave the test, so the remaining texts are still tried.
            ADD_FAILURE() << text;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("printer.conf, Zeile 2"), std::string::npos) << error.what();
        }
    }
}

TEST_F(PrinterConfTest, AByteOrderMarkBeforeTheFirstLineIsPassedOver) {
    conf("\xEF\xBB\xBFsend = lp -d Buero\r\n");
    EXPECT_EQ(send_command(root.path()), (Words{"lp", "-d", "Buero"}));
    // Left in place, the mark would keep the line from starting with # and turn a comment into an
    // error.
    conf("\xEF\xBB\xBF# Drucker\nsend = lp\n");
    EXPECT_EQ(send_command(root.path()), (Words{"lp"}));
}

namespace {

struct SendTest : ::testing::Test {
    TempRoot root;
    fs::path folder() const { return root.path(); }
    // The command as a small shell script of the test's own.
    Words script(const std::string& body) {
        fs::path path = root.path() / "senden.sh";
        // The stream is a temporary and closes at the end of this statement. That matters, because
        // Linux refuses to execute a file that is still open for writing.
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(path, fs::perms::owner_all);
        return {path.string()};
    }
    std::string log() const { return host_bytes(folder() / "send.log"); }
};

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

TEST_F(SendTest, TheTimeLimitEndsTheCommandsWholeGroup) {
    // The background part would write its mark after 1 s, while the script itself waits 30 s. The
    // limit of 0.3 s has to end both.
    Words command = script("(sleep 1; echo spaet > " + quoted(folder() / "marke") + ") &\nsleep 30");
    auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(send_pdf(command, folder() / "JOB.pdf", OpenFolder(folder()), std::chrono::milliseconds(300)),
                 std::runtime_error);
    EXPECT_LT(seconds_since(start), 5);
    // Waits until at least 1.8 s after the start, well past the moment at which a surviving
    // background process would have written the mark.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_FALSE(fs::exists(folder() / "marke"));  // what the command started went with it
    EXPECT_NE(log().find("war nach 0.30 s nicht fertig und wurde angehalten"), std::string::npos) << log();
}

TEST_F(SendTest, OutputWithoutEndIsStoppedAndCountsAsFailed) {
    auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(send_pdf({"yes"}, folder() / "JOB.pdf", OpenFolder(folder())), std::runtime_error);
    EXPECT_LT(seconds_since(start), 10);
    // 64 KB of output are kept; the rest is room for the command line and the message.
    EXPECT_LT(log().size(), 66u * 1024);
    EXPECT_NE(log().find("gab mehr als 4 MB aus und wurde angehalten"), std::string::npos);
}

TEST_F(SendTest, TheLogKeepsTheLast64KilobytesOfARun) {
    Words command = script("head -c 100000 /dev/zero | tr '\\0' a\necho Ende");
    send_pdf(command, folder() / "JOB.pdf", OpenFolder(folder()));
    std::string text = log();
    std::string first_line = command[0] + " " + (folder() / "JOB.pdf").string() + "\n";
    EXPECT_EQ(text.substr(0, first_line.size()), first_line);
    std::string rest = text.substr(first_line.size());
    // The script prints 100000 letters and the 5 bytes of "Ende\n". Of these 100005 bytes the last
    // 65536 stay, so 34469 are reported as left out and 65531 letters stand before "Ende".
    std::string note = "(" + std::to_string(100005 - 65536) + " Bytes Ausgabe davor weggelassen)\n";
    EXPECT_EQ(rest, note + std::string(65536 - 5, 'a') + "Ende\n");
}

TEST_F(SendTest, AJobPathCannotBeTakenForAnOption) {
    Words command = script("printf '%s\\n' \"$1\"");
    fs::path before = fs::current_path();
    // The path below is relative, so the test moves into the folder. The working directory belongs
    // to the whole process and is set back before the next test.
    fs::current_path(folder());
    send_pdf(command, "-x.pdf", OpenFolder(folder()));
    fs::current_path(before);
    // The line break in front makes sure that this is the script's own output and not the end of
    // the logged command line, where a blank precedes the path.
    EXPECT_NE(log().find("\n./-x.pdf\n"), std::string::npos) << log();
}
