/*
 * Plays scripted keys against the start of the program and then checks the screen by character and
 * attribute, along with the files it leaves behind. A test writes its files and queues its keys
 * before run(); what it reads afterwards is the screen on which the keys ran out. Rows count from
 * 1 to 25 and columns from 1 to 80, and an attribute is the foreground plus 16 times the
 * background. Menu entries can be replaced through MenuEntries, which lets a test call a single
 * function of the program from inside the running menu.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell/status_screen.h"
#include "support/harness.h"
#include "support/menu_keys.h"
#include "support/screen_checks.h"

TEST(StartUp, TitleWindowWaitsForAKey) {
    Harness h;
    h.run();
    // The frame character takes three bytes in UTF-8, so substr(0, 3) cuts out exactly one screen
    // cell.
    EXPECT_EQ(h.text(6, 11, 60).substr(0, 3), "╓");
    EXPECT_NE(h.row(6).find(" » S E L V A - T R I X « "), std::string::npos);
    EXPECT_NE(h.row(8).find("Selvatrix-Kursplaner Version 3.6"), std::string::npos);
}

TEST(StartUp, TitleWindowStandsAtItsPlaceWithItsShadowOnTheLeft) {
    Harness h;
    h.run();
    const std::uint8_t title = 15 + 16 * 1, plain = 0 + 16 * 7;
    // 12 rows and 60 columns from (6, 11) put the last cell at row 17, column 70. The shadow
    // checks below rest on these edges: row 18 is the first below the window and column 71 the
    // first to its right.
    EXPECT_TRUE(frame_at(h, 6, 11, 12, 60, "╓╖╙╜"));
    EXPECT_EQ(h.attr(6, 11), title);
    EXPECT_EQ(h.attr(12, 40), title);
    EXPECT_TRUE(shows(h, 6, 28, " » S E L V A - T R I X « "));
    EXPECT_TRUE(shows(h, 8, 25, "Selvatrix-Kursplaner Version 3.6"));

    // Two columns left of the window from its second row, and the row below
    // it from two columns left to three columns before its right edge.
    EXPECT_EQ(h.attr(6, 9), plain);
    EXPECT_EQ(h.attr(6, 10), plain);
    for (int row = 7; row <= 17; ++row) {
        EXPECT_EQ(h.attr(row, 9), 0) << row;
        EXPECT_EQ(h.attr(row, 10), 0) << row;
        EXPECT_EQ(h.attr(row, 71), plain) << row;
    }
    for (int column = 9; column <= 67; ++column) EXPECT_EQ(h.attr(18, column), 0) << column;
    EXPECT_EQ(h.attr(18, 8), plain);
    EXPECT_EQ(h.attr(18, 68), plain);
    EXPECT_EQ(h.attr(1, 1), plain);
    EXPECT_FALSE(h.screen().cursor.visible);
}

namespace {
// Binary mode keeps the bytes as they are stored. A file that can't be opened gives an empty
// string and no error, so the caller has to check for that before it compares.
std::string fixture(const std::string& name) {
    std::ifstream in(std::filesystem::path(TEST_FIXTURES) / name, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}
}  // namespace

TEST(StartUp, StatusScreenWithTheProjekteMenuOpen) {
    Harness h;
    h.counters(12, 345, 300, 298);
    h.keys(Key::Enter);
    h.run();
    std::string expected = fixture("status_screen_projekte_menu.txt");
    ASSERT_FALSE(expected.empty());
    std::istringstream want(expected), got(h.dump());
    std::string want_line, got_line;
    // Comparing line by line makes a mismatch report its own screen row.
    for (int row = 1; row <= 25; ++row) {
        std::getline(want, want_line);
        std::getline(got, got_line);
        EXPECT_EQ(got_line, want_line) << "row " << row;
    }
}

TEST(StartUp, DefaultColoursWhenTheSchemeFileIsMissing) {
    Harness h;
    // The run creates this file, so its absence has to be established before run().
    ASSERT_FALSE(h.exists("A:\\STFARBEN.DAT"));
    h.counters(12, 345, 300, 298);
    h.keys(Key::Enter);
    h.run();

    for (int row = 1; row <= 5; ++row) {
        EXPECT_EQ(h.attr(row, 1), attrs::kCommand) << row;
        EXPECT_EQ(h.attr(row, 80), attrs::kCommand) << row;
    }
    EXPECT_EQ(h.attr(2, 66), attrs::kCommand);
    // The open menu's title in bright white on the command-line background.
    for (int column = 4; column <= 11; ++column) EXPECT_EQ(h.attr(4, column), attrs::kTitleOpen) << column;
    // The bright cells 4 to 11 are eight, as many as "Projekte" has letters; the cells on both
    // sides keep the command colour.
    EXPECT_EQ(h.attr(4, 3), attrs::kCommand);
    EXPECT_EQ(h.attr(4, 12), attrs::kCommand);
    EXPECT_EQ(h.attr(4, 18), attrs::kCommand);

    EXPECT_EQ(h.attr(7, 1), attrs::kWork);
    EXPECT_EQ(h.attr(22, 1), attrs::kWork);
    EXPECT_EQ(h.attr(23, 2), attrs::kWork);
    // Columns 26 to 79 are the 54 cells of the data path, which is where the limit in the long
    // path test comes from.
    for (int column = 26; column <= 79; ++column) EXPECT_EQ(h.attr(23, column), attrs::kWorkInverted) << column;
    EXPECT_EQ(h.attr(23, 80), attrs::kWork);
    // 11 and 15, 31 and 36, 52 and 57, and 75 lie directly beside the inverted counter fields, so
    // a field that is one cell too wide fails here.
    for (int column : {2, 11, 15, 23, 31, 36, 44, 52, 57, 65, 75})
        EXPECT_EQ(h.attr(25, column), attrs::kWork) << column;
    for (auto [first, last] : {std::pair{12, 14}, {32, 35}, {53, 56}, {76, 79}})
        for (int column = first; column <= last; ++column)
            EXPECT_EQ(h.attr(25, column), attrs::kWorkInverted) << column;

    // The pull-down: entry 1 inverted with its hot letter plain, the hot
    // letters of the other entries inverted, a shadow on the right.
    EXPECT_EQ(h.attr(9, 22), attrs::kMenu);
    for (int column = 24; column <= 56; ++column)
        EXPECT_EQ(h.attr(11, column), column == 28 ? attrs::kMenu : attrs::kMenuInverted) << column;
    // Entries stand on every second row from 11. Checking columns 31 and 33 as well shows that the
    // inversion covers one letter and no more.
    for (int row : {13, 15, 17}) {
        EXPECT_EQ(h.attr(row, 32), attrs::kMenuInverted) << row;
        EXPECT_EQ(h.attr(row, 31), attrs::kMenu) << row;
        EXPECT_EQ(h.attr(row, 33), attrs::kMenu) << row;
    }
    EXPECT_TRUE(shows(h, 13, 32, "L"));
    EXPECT_TRUE(shows(h, 15, 32, "D"));
    EXPECT_TRUE(shows(h, 17, 32, "W"));
    // The shadow starts one row below the top of the frame and two columns in from its left edge:
    // row 9 and column 23 are still work area, row 10 and column 24 are black.
    EXPECT_EQ(h.attr(9, 59), attrs::kWork);
    EXPECT_EQ(h.attr(10, 59), 0);
    EXPECT_EQ(h.attr(19, 60), 0);
    EXPECT_EQ(h.attr(20, 23), attrs::kWork);
    EXPECT_EQ(h.attr(20, 24), 0);
    EXPECT_EQ(h.attr(20, 59), 0);
    EXPECT_EQ(h.attr(20, 60), attrs::kWork);

    // The scheme file is left behind, empty.
    EXPECT_TRUE(h.exists("A:\\STFARBEN.DAT"));
    EXPECT_EQ(h.file("A:\\STFARBEN.DAT"), "");
    EXPECT_FALSE(h.screen().cursor.visible);
}

TEST(StartUp, ShortSchemeFileKeepsTheGroupsItHolds) {
    Harness h;
    // Work 1 on 3, command 14 on 4, error 7 on 7 (invalid); groups 4 to 6 missing.
    h.write_file("A:\\STFARBEN.DAT", " 1 314 4 7 7");
    h.keys(Key::Enter);
    h.run();
    // The scheme is read in numbers two characters wide: " 1", " 3", "14", " 4", " 7", " 7". The
    // command pair 14 on 4 thus gives 14 + 64 = 78, and the open title takes 15 on that same
    // background.
    EXPECT_EQ(h.attr(1, 1), 14 + 16 * 4);
    EXPECT_EQ(h.attr(4, 4), 15 + 16 * 4);
    EXPECT_EQ(h.attr(23, 2), 1 + 16 * 3);
    // Inverting swaps the pair that was read, so work 1 on 3 becomes 3 on 1.
    EXPECT_EQ(h.attr(23, 26), 3 + 16 * 1);
    EXPECT_EQ(h.attr(11, 24), attrs::kMenuInverted);
}

TEST(StartUp, LongDataPathShowsItsFirst54Characters) {
    Harness h;
    std::string path = "C:\\PROJEKTWOCHE\\SCHULJAHR1990\\KLASSENSTUFEN\\ABSCHLUSSJAHRGANG\\";
    ASSERT_GT(path.size(), 54u);
    // A drive letter is a directory below root(), so the data path has to be made there before the
    // program writes to it.
    std::filesystem::create_directories(h.root() / "C" / "PROJEKTWOCHE" / "SCHULJAHR1990" / "KLASSENSTUFEN" /
                                        "ABSCHLUSSJAHRGANG");
    h.write_file("A:\\PROFIL.DAT", path + "\r\nKopf\r\n 5 \r\n 13 \r\n");
    h.keys(Key::Enter);
    h.run();
    // The path has 62 characters. The field ends after "ABSCHLUSSJ", and column 80 must stay
    // blank.
    EXPECT_TRUE(shows(h, 23, 26, path.substr(0, 54)));
    EXPECT_TRUE(shows(h, 23, 80, " "));
    EXPECT_EQ(h.attr(23, 80), attrs::kWork);
    // Just the display is cut: the counters file is found under the full path.
    EXPECT_TRUE(h.exists(path + "ANZAHL.DAT"));
}

TEST(StartUp, ScreenTitleIsCentredAndBrightOnADarkBackground) {
    struct Case {
        const char* scheme;  // the work-area pair only
        std::uint8_t attr;
    };
    // The second pair has a light background and keeps its own foreground, 0 + 112. In the third
    // both colours are equal and the pair isn't used: 15 means bright white on 0, where background
    // 3 would have given 63.
    for (Case c : {Case{" 7 0", 15}, Case{" 0 7", 0 + 16 * 7}, Case{" 3 3", 15}}) {
        Harness h;
        h.write_file("A:\\STFARBEN.DAT", c.scheme);
        MenuEntries entries;
        entries.edit_setup = [](Selvatrix& app) {
            show_screen_title(app, "PROJEKTDATEN EINGEBEN"_cp);
            // Waiting here keeps the title on the screen when the keys run out; returning would
            // let the menu draw again.
            app.machine.wait_key();
        };
        open_menu(h, Menu::Setup);
        h.keys("s");
        h.run(entries);
        // The title has 21 characters, so it fills columns 30 to 50, with 29 cells free on the
        // left and 30 on the right.
        EXPECT_TRUE(shows(h, 7, 30, "PROJEKTDATEN EINGEBEN")) << c.scheme;
        EXPECT_EQ(h.attr(7, 30), c.attr) << c.scheme;
        EXPECT_EQ(h.attr(7, 50), c.attr) << c.scheme;
    }
}

TEST(StartUp, SaveProfileRewritesTheFourLines) {
    Harness h;
    h.write_file("A:\\PROFIL.DAT", "A:\\DATEN\\\r\n  Mein Kopf\r\n 6 \r\n 12 \r\n");
    MenuEntries entries;
    entries.edit_setup = [](Selvatrix& app) {
        app.data_path = "C:\\"_cp;
        save_profile(app);
    };
    open_menu(h, Menu::Setup);
    h.keys("s");
    h.run(entries);
    // The heading loses its leading blanks on the way through, while the two numbers are written
    // with a blank on either side.
    EXPECT_EQ(h.file("A:\\PROFIL.DAT"), "C:\\\r\nMein Kopf\r\n 6 \r\n 12 \r\n");
}
