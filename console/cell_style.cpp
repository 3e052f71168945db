/*
 * Translates a PC attribute into a colour pair number and display flags, and a pair number back
 * into terminal colours. cell_style and pair_colours must keep to the same numbering for each
 * depth, and first_pair and last_pair give its limits.
 */
#include "console/cell_style.h"

#include <array>

namespace {

struct Rgb {
    int red, green, blue;
};

// The PC text palette.
constexpr std::array<Rgb, 16> kPalette = {{
    {0, 0, 0},
    {0, 0, 170},
    {0, 170, 0},
    {0, 170, 170},
    {170, 0, 0},
    {170, 0, 170},
    {170, 85, 0},
    {170, 170, 170},
    {85, 85, 85},
    {85, 85, 255},
    {85, 255, 85},
    {85, 255, 255},
    {255, 85, 85},
    {255, 85, 255},
    {255, 255, 85},
    {255, 255, 255},
}};

int brightness(int pc_colour) {
    const Rgb& c = kPalette[static_cast<std::size_t>(pc_colour)];
    // The weights add up to 1000, so the result runs from 0 to 255000; it serves only for
    // comparisons.
    return 299 * c.red + 587 * c.green + 114 * c.blue;
}

CellStyle monochrome_style(int foreground, int background) {
    CellStyle style;
    style.hidden = foreground == background;
    // A hidden cell counts its foreground as black, so grey on grey still shows as a lit block and
    // black on black stays dark.
    style.reverse = brightness(background) > brightness(style.hidden ? 0 : foreground);
    style.bold = foreground >= 8 && !style.hidden;
    return style;
}

}  // namespace

int terminal_colour(int pc_colour) {
    static constexpr std::array<int, 8> kDark = {0, 4, 2, 6, 1, 5, 3, 7};
    return kDark[static_cast<std::size_t>(pc_colour & 7)] + (pc_colour & 8);
}

CellStyle cell_style(std::uint8_t attr, ColourDepth depth, bool terminal_blinks) {
    int foreground = attr & 0x0f;
    int background = (attr >> 4) & 0x07;
    bool blinking = (attr & 0x80) != 0;

    CellStyle style;
    switch (depth) {
        case ColourDepth::Sixteen:
            if (blinking && !terminal_blinks) background += 8;
            // Attribute 0x1e has foreground 14 and background 1, which gives pair 31; pair_colours
            // takes off the 1 and gets both back.
            style.pair = 1 + foreground + 16 * background;
            break;
        case ColourDepth::Eight:
            style.pair = (foreground & 7) + 8 * background;
            style.bold = foreground >= 8;
            break;
        case ColourDepth::None:
            style = monochrome_style(foreground, background);
            break;
    }
    style.blink = blinking && terminal_blinks;
    return style;
}

int first_pair(ColourDepth depth) {
    return depth == ColourDepth::Eight ? 0 : 1;
}

int last_pair(ColourDepth depth) {
    switch (depth) {
        case ColourDepth::Sixteen:
            return kSixteenColourPairs - 1;
        case ColourDepth::Eight:
            return kEightColourPairs - 1;
        case ColourDepth::None:
            break;
    }
    // Less than first_pair, so without colours the range of pairs is empty.
    return 0;
}

PairColours pair_colours(int pair, ColourDepth depth) {
    if (depth == ColourDepth::Sixteen) return {terminal_colour((pair - 1) % 16), terminal_colour((pair - 1) / 16)};
    return {terminal_colour(pair % 8), terminal_colour(pair / 8)};
}
