#pragma once
// A:\STFARBEN.DAT: six colour pairs as twelve 2-character numbers.
#include <array>
#include <string>

#include "files/record_file.h"

inline const Text kColourSchemePath = "A:\\STFARBEN.DAT"_cp;

struct ColourPair {
    int foreground = 7;
    int background = 0;
    bool operator==(const ColourPair&) const = default;
};

enum class ColourGroup { Work = 0, Command, Error, Input, Hint, Menu };

struct ColourScheme {
    std::array<ColourPair, 6> pairs;
    ColourPair& operator[](ColourGroup group) { return pairs[static_cast<std::size_t>(group)]; }
    const ColourPair& operator[](ColourGroup group) const { return pairs[static_cast<std::size_t>(group)]; }
};

ColourScheme selvatrix_default_colours();
ColourScheme mondoklar_default_colours();

// A pair is valid when both numbers lie in 0..15 and differ.
bool valid_pair(ColourPair pair);

// Reads the file as twelve 2-byte records; every invalid pair takes its default.
ColourScheme read_colour_scheme(const RecordView& file, const ColourScheme& defaults);

// The 24-character colour scheme text.
Text colour_scheme_text(const ColourScheme& scheme);
