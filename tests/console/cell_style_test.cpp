/*
 * Checks how a PC text attribute byte becomes a terminal style at three colour depths. cell_style
 * yields a pair number plus flags, and pair_colours turns that number back into colours, so the
 * tests compare colours without fixing the numbering. With eight colours the foreground's
 * brightness moves into bold; without colour, bold, reverse and hidden stand in for the pair.
 */
#include "console/cell_style.h"

#include <gtest/gtest.h>

#include <set>

TEST(CellStyle, PcColoursBecomeTerminalColours) {
    // PC: 0 black 1 blue 2 green 3 cyan 4 red 5 magenta 6 brown 7 grey; terminals swap blue and red.
    const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    // The mapping swaps bits 0 and 2 and keeps the brightness bit: 11 (1011) becomes 14 (1110).
    for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(terminal_colour(pc), expected[pc]) << pc;
}

TEST(CellStyle, SixteenColoursShowEveryAttributeInItsOwnPair) {
    std::set<int> pairs;
    // Stops at 127 because bit 7 is blink or background brightness, which has a test of its own.
    for (int attr = 0; attr < 128; ++attr) {
        CellStyle style = cell_style(static_cast<std::uint8_t>(attr), ColourDepth::Sixteen, true);
        ASSERT_GE(style.pair, first_pair(ColourDepth::Sixteen));
        ASSERT_LE(style.pair, last_pair(ColourDepth::Sixteen));
        EXPECT_EQ(pair_colours(style.pair, ColourDepth::Sixteen),
                  (PairColours{terminal_colour(attr & 15), terminal_colour(attr >> 4)}))
            << attr;
        // The pair alone carries all sixteen foregrounds, so bold must stay off even for bright
        // ones.
        EXPECT_FALSE(style.bold || style.reverse || style.blink || style.hidden) << attr;
        pairs.insert(style.pair);
    }
    EXPECT_EQ(pairs.size(), 128u);
}

TEST(CellStyle, BlinkIsBlinkOrABrightBackground) {
    // 0x9E: yellow on blue, blinking.
    CellStyle blinking = cell_style(0x9e, ColourDepth::Sixteen, true);
    // 0x9e has bit 7 set, background 1 and foreground 14, which become terminal colours 4 and 11.
    EXPECT_TRUE(blinking.blink);
    EXPECT_EQ(pair_colours(blinking.pair, ColourDepth::Sixteen), (PairColours{11, 4}));

    CellStyle without_blink = cell_style(0x9e, ColourDepth::Sixteen, false);
    EXPECT_FALSE(without_blink.blink);
    // With blinking off, bit 7 belongs to the background: 9 instead of 1, so terminal colour 12
    // instead of 4.
    EXPECT_EQ(pair_colours(without_blink.pair, ColourDepth::Sixteen), (PairColours{11, 12}));
    EXPECT_LE(without_blink.pair, last_pair(ColourDepth::Sixteen));

    EXPECT_TRUE(cell_style(0x9e, ColourDepth::Eight, true).blink);
    EXPECT_TRUE(cell_style(0x9e, ColourDepth::None, true).blink);
}

TEST(CellStyle, EightColoursShowBrightForegroundsAsBold) {
    CellStyle bright = cell_style(0x1f, ColourDepth::Eight, true);  // white on blue
    EXPECT_TRUE(bright.bold);
    EXPECT_EQ(pair_colours(bright.pair, ColourDepth::Eight), (PairColours{7, 4}));
    CellStyle dark = cell_style(0x17, ColourDepth::Eight, true);  // grey on blue
    EXPECT_FALSE(dark.bold);
    // 0x1f and 0x17 differ in the brightness bit alone, so they share a pair and bold tells them
    // apart.
    EXPECT_EQ(dark.pair, bright.pair);

    // All 64 pairs are needed, pair 0 among them.
    std::set<int> pairs;
    for (int attr = 0; attr < 128; ++attr) {
        CellStyle style = cell_style(static_cast<std::uint8_t>(attr), ColourDepth::Eight, true);
        ASSERT_GE(style.pair, first_pair(ColourDepth::Eight));
        ASSERT_LE(style.pair, last_pair(ColourDepth::Eight));
        EXPECT_EQ(pair_colours(style.pair, ColourDepth::Eight),
                  (PairColours{terminal_colour(attr & 7), terminal_colour(attr >> 4)}))
            << attr;
        pairs.insert(style.pair);
    }
    // Bright and dark foregrounds share pairs, so 128 attributes need 8 x 8 = 64.
    EXPECT_EQ(pairs.size(), 64u);
    EXPECT_EQ(pair_colours(0, ColourDepth::Eight), (PairColours{0, 0}));
}

TEST(CellStyle, MonochromeReversesWhereTheBackgroundIsBrighter) {
    struct Case {
        std::uint8_t attr;
        bool reverse, bold, hidden;
    } cases[] = {
        {0x07, false, false, false},  // grey on black
        {0x0f, false, true, false},   // white on black
        {0x70, true, false, false},   // black on grey
        {0x71, true, false, false},   // blue on grey
        {0x17, false, false, false},  // grey on blue
        {0x1e, false, true, false},   // yellow on blue
        {0x7f, false, true, false},   // white on grey
        {0x77, true, false, true},    // grey on grey: a grey blank
        {0x00, false, false, true},   // black on black
    };
    // Equal foreground and background means hidden; 0x77 is reversed as well, so the blank still
    // shows as a light cell.
    for (const Case& c : cases) {
        CellStyle style = cell_style(c.attr, ColourDepth::None, true);
        EXPECT_EQ(style.reverse, c.reverse) << int(c.attr);
        EXPECT_EQ(style.bold, c.bold) << int(c.attr);
        EXPECT_EQ(style.hidden, c.hidden) << int(c.attr);
        EXPECT_EQ(style.pair, 0) << int(c.attr);
    }
}
