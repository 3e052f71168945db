/*
 * Checks the conversion between UTF-8 and the one-byte Text of code page 437, first at run time in
 * both directions, then through static_asserts that stop the build. The same characters go through
 * the _cp literal and through from_utf8, which holds the two converters to one result. Number
 * parsing and the helpers for trimming, padding and upper case are pinned at the end.
 */
#include "text/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>

TEST(Cp437, EveryCodeFromOneTo255RoundTripsThroughItsOwnGlyph) {
    std::set<char32_t> glyphs;
    // Code 0 is left out because it is written as a blank, and a blank reads back as 32, not 0.
    for (int code = 1; code < 256; ++code) {
        Text byte(1, static_cast<char>(code));
        std::string utf8 = cp437::to_utf8(byte);
        EXPECT_EQ(cp437::from_utf8(utf8), byte) << "code " << code;
        glyphs.insert(cp437::to_unicode(static_cast<unsigned char>(code)));
    }
    EXPECT_EQ(glyphs.size(), 255u);  // no two codes share a glyph
}

TEST(Cp437, NulShowsAsABlankAndReadsBackFromUnicodeNul) {
    EXPECT_EQ(cp437::to_utf8(Text(1, '\0')), " ");
    EXPECT_EQ(cp437::from_unicode(0), 0);
}

TEST(Cp437, KnownGlyphs) {
    struct Case {
        int code;
        const char* utf8;
    };
    for (Case c : {Case{0x81, "ü"},
                   {0x84, "ä"},
                   {0x94, "ö"},
                   {0x8E, "Ä"},
                   {0x99, "Ö"},
                   {0x9A, "Ü"},
                   {0xE1, "ß"},
                   {176, "░"},
                   {177, "▒"},
                   {178, "▓"},
                   {254, "■"},
                   {201, "╔"},
                   {214, "╓"},
                   {1, "☺"},
                   {127, "⌂"},
                   {255, "\u00A0"}}) {
        EXPECT_EQ(cp437::to_utf8(Text(1, static_cast<char>(c.code))), c.utf8) << c.code;
        EXPECT_EQ(cp437::from_utf8(c.utf8), Text(1, static_cast<char>(c.code))) << c.code;
    }
}

// UTF-8 and bytes of unknown meaning never become program text unnoticed.
static_assert(!std::is_convertible_v<const char*, Text>);
static_assert(!std::is_convertible_v<std::string, Text>);
// is_constructible also rules out an explicit Text(bytes), which the is_convertible checks above
// would let through.
static_assert(!std::is_constructible_v<Text, const char*>);
static_assert(!std::is_constructible_v<Text, std::string>);
static_assert(!std::is_constructible_v<Text, std::string_view>);
static_assert(std::is_convertible_v<Text, std::string_view>);

TEST(Cp437, LiteralGivesOneBytePerCharacter) {
    EXPECT_EQ("Schüler"_cp, Text::from_bytes("Sch\x81ler"));
    EXPECT_EQ("Wünsche: ß"_cp, Text::from_bytes("W\x81nsche: \xE1"));
}

// A _cp literal is converted while compiling, by the same check as these: a
// character code page 437 lacks, or a broken sequence, stops the build
// instead of vanishing from the screen or the paper.
static_assert(cp437::representable("Schüler ÄÖÜäöüß ╔═╗ ░▒▓ ½ §"));
static_assert(cp437::representable("Ω∈∅β"));  // look-alikes keyboards produce
static_assert(!cp437::representable("Projektwoche – „Zirkus“"));
static_assert(!cp437::representable("5 €"));
static_assert(!cp437::representable("a\xC3"));

TEST(Cp437, LiteralAndRunTimeConversionAgree) {
    EXPECT_EQ("Schüler ÄÖÜäöüß ╔═╗ ░▒▓ ½ §"_cp, cp437::from_utf8("Schüler ÄÖÜäöüß ╔═╗ ░▒▓ ½ §"));
    // β lands on 0xE1, the code of ß, and would be shown as ß: look-alikes convert one way and do
    // not round-trip.
    EXPECT_EQ("Ω∈∅β"_cp, Text::from_bytes("\xEA\xEE\xED\xE1"));
    EXPECT_EQ(""_cp, Text());
}

TEST(Cp437, CharactersWithoutAFormAndBrokenUtf8AreDroppedAlone) {
    EXPECT_EQ(cp437::from_utf8("a€b"), "ab"_cp);
    // A stray lead byte or continuation byte must not swallow the next letters.
    EXPECT_EQ(cp437::from_utf8("a\xC3"
                               "bc"),
              "abc"_cp);
    // The literal is split because b and c are hex digits and would otherwise be read as part of
    // the \x escape.
    EXPECT_EQ(cp437::from_utf8("a\x80"
                               "bc"),
              "abc"_cp);
    // Two bytes of a three-byte sequence, cut off by the end of the text, vanish together.
    EXPECT_EQ(cp437::from_utf8("x\xE2\x94"), "x"_cp);
}

TEST(Cp437, NumericValue) {
    struct Case {
        std::string text;
        long value;
    };
    // Leading blanks are skipped, one sign may follow and must touch its digits, and reading stops
    // at the first other character: " 7 8" gives 7, "- 3" gives 0.
    for (const Case& c : {Case{"7c", 7},
                          {"1.9", 1},
                          {"-1", -1},
                          {"  12", 12},
                          {"  0", 0},
                          {"", 0},
                          {"   ", 0},
                          {std::string(4, '\0'), 0},
                          {"abc", 0},
                          {" +5", 5},
                          {" 7 8", 7},
                          {"- 3", 0}}) {
        EXPECT_EQ(numeric_value(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(Cp437, TextHelpers) {
    EXPECT_EQ(upper_ascii(Text::from_bytes("m\x81ller a:\\daten")),
              Text::from_bytes("M\x81LLER A:\\DATEN"));  // umlauts stay as they are
    EXPECT_EQ(trim_right("ab  "_cp), "ab"_cp);
    EXPECT_EQ(trim_left("  ab "_cp), "ab "_cp);
    EXPECT_EQ(pad_right("abc"_cp, 5), "abc  "_cp);
    // Padding to a width also cuts: six characters at width 4 lose the last two.
    EXPECT_EQ(pad_right("abcdef"_cp, 4), "abcd"_cp);
}
