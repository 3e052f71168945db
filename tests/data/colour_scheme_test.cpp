/*
 * Checks how the colour file is read: six foreground and background pairs, stored as two-character
 * numbers, 24 bytes in all. Each pair is judged by itself, and one that is unusable falls back to
 * the default of the program that is running. The last tests start the program and look at the
 * attributes on its screen.
 */
#include "data/colour_scheme.h"

#include <gtest/gtest.h>

#include "support/harness.h"

namespace {

using Pairs = std::array<ColourPair, 6>;

// The record length of 2 makes each number a record of its own. Viewing the file creates it empty
// if it is missing.
Pairs read_scheme(Harness& h, const ColourScheme& defaults) {
    RecordView file = h.machine().drives.view_records(kColourSchemePath, 2);
    return read_colour_scheme(file, defaults).pairs;
}

const Pairs kSelvatrix = {{{7, 0}, {5, 2}, {15, 5}, {0, 7}, {15, 2}, {7, 1}}};
// Differs from the other program's defaults in the first and fourth pair, which lets a test tell
// whose default was taken.
const Pairs kMondoklar = {{{0, 7}, {5, 2}, {15, 5}, {1, 6}, {15, 2}, {7, 1}}};

}  // namespace

TEST(ColourScheme, DefaultsOfBothPrograms) {
    EXPECT_EQ(selvatrix_default_colours().pairs, kSelvatrix);
    EXPECT_EQ(mondoklar_default_colours().pairs, kMondoklar);
    EXPECT_EQ(colour_scheme_text(selvatrix_default_colours()), " 7 0 5 215 5 0 715 2 7 1"_cp);
}

TEST(ColourScheme, AMissingFileGivesTheDefaultsAndIsLeftEmpty) {
    Harness h;
    EXPECT_FALSE(h.exists("A:\\STFARBEN.DAT"));
    EXPECT_EQ(read_scheme(h, selvatrix_default_colours()), kSelvatrix);
    // This second read finds the empty file left by the first, and that too must give the
    // defaults.
    EXPECT_EQ(read_scheme(h, mondoklar_default_colours()), kMondoklar);
    EXPECT_TRUE(h.exists("A:\\STFARBEN.DAT"));
    EXPECT_EQ(h.file("A:\\STFARBEN.DAT"), "");
}

TEST(ColourScheme, FileCases) {
    struct Case {
        const char* name;
        std::string bytes;
        Pairs selvatrix;
    };
    const Case cases[] = {
        {"as stored", " 1 3 4 714 0 2 612 1 014", {{{1, 3}, {4, 7}, {14, 0}, {2, 6}, {12, 1}, {0, 14}}}},
        {"12 bytes", " 1 3 4 714 0", {{{1, 3}, {4, 7}, {14, 0}, {0, 7}, {15, 2}, {7, 1}}}},
        {"one equal pair", " 1 3 7 714 0 2 612 1 014", {{{1, 3}, {5, 2}, {14, 0}, {2, 6}, {12, 1}, {0, 14}}}},
        {"numbers outside 0 to 15",
         std::string("16") + " 1" + " 3" + "-1" + " 3" + "99" + " 0" + " 2" + " 1" + "15" + " 7" + " 8",
         {{{7, 0}, {5, 2}, {15, 5}, {0, 2}, {1, 15}, {7, 8}}}},
        {"unreadable text counts as 0",
         std::string("xx") + " 3" + "??" + "??" + " 5" + "7." + " 2" + " 6" + " 1" + "x1" + std::string(4, '\0'),
         {{{0, 3}, {5, 2}, {5, 7}, {2, 6}, {1, 0}, {7, 1}}}},
        {"longer file: only 24 bytes count",
         " 1 3 4 714 0 2 612 1 014 9 9",
         {{{1, 3}, {4, 7}, {14, 0}, {2, 6}, {12, 1}, {0, 14}}}},
    };
    for (const Case& c : cases) {
        Harness h;
        h.write_file("A:\\STFARBEN.DAT", c.bytes);
        EXPECT_EQ(read_scheme(h, selvatrix_default_colours()), c.selvatrix) << c.name;
    }
}

TEST(ColourScheme, AnEqualPairTakesTheDefaultOfTheRunningProgram) {
    Harness h;
    h.write_file("A:\\STFARBEN.DAT", " 3 3 1 2 1 1 4 4 1 2 1 2");
    Pairs pairs = read_scheme(h, mondoklar_default_colours());
    // 3 on 3 would be invisible, so the first pair becomes this program's 0 on 7, not the other's
    // 7 on 0.
    EXPECT_EQ(pairs[0], (ColourPair{0, 7}));
    EXPECT_EQ(pairs[1], (ColourPair{1, 2}));
    EXPECT_EQ(pairs[2], (ColourPair{15, 5}));
    EXPECT_EQ(pairs[3], (ColourPair{1, 6}));
}

TEST(ColourScheme, TheProgramStartsInTheColoursOfTheFile) {
    Harness h;
    h.write_file("A:\\STFARBEN.DAT", " 1 3 7 7");  // work area 1 on 3, command line 7 on 7 is invalid
    h.keys(Key::Enter);
    h.run();
    // An attribute is foreground plus 16 times background, here 49.
    EXPECT_EQ(h.attr(23, 2), 1 + 16 * 3);  // "Aktueller Zugriffspfad:"
    EXPECT_EQ(h.attr(1, 1), 5 + 16 * 2);   // the header frame in the default command-line colours
}

TEST(ColourScheme, WithoutAFileTheProgramUsesItsDefaultsAndLeavesAnEmptyFile) {
    Harness h;
    h.keys(Key::Enter);
    h.run();
    EXPECT_EQ(h.attr(23, 2), 7);
    EXPECT_EQ(h.attr(1, 1), 5 + 16 * 2);
    // Running on the defaults must not write them into the file.
    EXPECT_EQ(h.file("A:\\STFARBEN.DAT"), "");
}
