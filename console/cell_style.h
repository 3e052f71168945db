#pragma once
// How a PC screen cell shows on a terminal: sixteen foreground and eight
// background colours where the terminal has them, bright foregrounds as bold
// where it has eight, reverse video where it has none.
#include <cstdint>

enum class ColourDepth { Sixteen, Eight, None };

// The terminal colour of a PC colour 0..15. The PC counts blue as 1 and red
// as 4, terminals the other way round; 8 and up are the bright colours.
int terminal_colour(int pc_colour);

struct CellStyle {
    int pair = 0;  // colour pair, see pair_colours
    bool bold = false;
    bool reverse = false;
    bool blink = false;
    bool hidden = false;  // drawn as a blank: the glyph had the colour of its background
    bool operator==(const CellStyle&) const = default;
};

// The style of a cell attribute (foreground bits 0-3, background bits 4-6,
// blink bit 7). Where the terminal cannot blink, a blinking cell shows on
// the bright form of its background if the depth has one.
CellStyle cell_style(std::uint8_t attr, ColourDepth depth, bool terminal_blinks);

struct PairColours {
    int foreground, background;  // terminal colours
    bool operator==(const PairColours&) const = default;
};

// The pairs cell_style uses: 1..256 on sixteen colours; 0..63 on eight, where
// pair 0, the terminal's default pair, has to be made black on black.
int first_pair(ColourDepth depth);
int last_pair(ColourDepth depth);
PairColours pair_colours(int pair, ColourDepth depth);

// Pair counts a terminal needs for each depth.
inline constexpr int kSixteenColourPairs = 257;
inline constexpr int kEightColourPairs = 64;
