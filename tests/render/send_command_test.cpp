/*
 * Checks how a printer command is read: split_command turns one line into words, and send_command
 * finds that line in printer.conf under a root folder. The fixture gives each test its own root
 * and rewrites the file between steps.
 */
#include "render/send_command.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/harness.h"

namespace fs = std::filesystem;

namespace {

using Words = std::vector<std::string>;

struct PrinterConfTest : ::testing::Test {
    TempRoot root;
    // Binary mode keeps the \r\n of the test text as written, and each call replaces the whole
    // file.
    void conf(const std::string& text) { std::ofstream(root.path() / "printer.conf", std::ios::binary) << text; }
};

}  // namespace

TEST(SplitCommand, BlanksSeparateWordsAndQuotesKeepThem) {
    // No shell is at work: ;, | and $(...) come out as plain words. Quotes inside a word join on,
    // so x'y z'w is the one word xy zw.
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
    // The fault is on the second line each time, so the count must include the comment line.
    for (const char* text : {"# Drucker\nsende = lp\n", "# Drucker\nlp -d Buero\n", "# Drucker\nsend = lp 'x\n"}) {
        conf(text);
        try {
            send_command(root.path());
            ADD_FAILURE() << text;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("printer.conf line 2"), std::string::npos) << error.what();
        }
    }
}
