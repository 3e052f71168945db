/*
 * Checks the 80 x 25 cell screen, whose rows and columns count from 1: writes are clipped at the
 * edges, and each byte value is kept as a glyph that dump can print.
 */
#include "console/screen.h"

#include <gtest/gtest.h>

#include "text/cp437.h"

TEST(Screen, WritesBeyondColumn80OrRow25AreClippedNotWrapped) {
    Screen screen;
    // A, B and C land in columns 78 to 80; D and E are lost, and row 4 keeps its blanks and
    // attribute 7.
    screen.put(3, 78, "ABCDE"_cp, 0x1F);
    EXPECT_EQ(screen.text(3, 78, 3), "ABC"_cp);
    EXPECT_EQ(screen.text(4, 1, 2), "  "_cp);
    EXPECT_EQ(screen.attr(4, 1), 7);
    screen.put(26, 1, "X"_cp, 0x1F);
    screen.put(0, 1, "X"_cp, 0x1F);
    // X and Y fall on columns -1 and 0, so Z is the one that lands, in column 1.
    screen.put(5, -1, "XYZ"_cp, 0x1F);
    EXPECT_EQ(screen.text(5, 1, 2), "Z "_cp);
    screen.fill(25, 79, 5, '#', 0x20);
    EXPECT_EQ(screen.text(25, 78, 3), " ##"_cp);
    EXPECT_EQ(screen.row_text(1), Text(80, ' '));
}

TEST(Screen, EveryByteIsACellGlyphAndDumpsAsUtf8) {
    Screen screen;
    // Eighty codes fill a row, so code 255 lands in row 4, column 16.
    for (int code = 0; code < 256; ++code)
        screen.put(1 + code / 80, 1 + code % 80, Text(1, static_cast<char>(code)), static_cast<std::uint8_t>(code));
    for (int code = 0; code < 256; ++code) {
        Cell cell = screen.cell(1 + code / 80, 1 + code % 80);
        EXPECT_EQ(cell.ch, code);
        EXPECT_EQ(cell.attr, code);
    }
    std::string dump = screen.dump();
    EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 25);
    // Control codes are glyphs, never line breaks: CR (13) is the note, LF (10) the inverse circle.
    EXPECT_NE(dump.find("♪"), std::string::npos);
    EXPECT_NE(dump.find("◙"), std::string::npos);
    EXPECT_EQ(dump.substr(0, dump.find('\n')), cp437::to_utf8(screen.row_text(1)));
}
