#pragma once
// Text from outside the program (keys typed, files imported) enters code
// page 437 by one rule: a character the code page has is taken, a letter it
// lacks becomes the C library's transliteration of it (ş → s, ł → l), and
// anything else cannot be stored. Control codes are never taken: their
// bytes would reach the printer as its commands.
#include <optional>

#include "text/cp437.h"

namespace cp437 {

struct Storable {
    Text text;                    // one character, or a few for a transliterated letter (þ → th)
    bool transliterated = false;  // the character itself is not in the code page
};

// How `ch` is stored, or none when it cannot be.
std::optional<Storable> storable(char32_t ch);

// Whether a CP437 byte may stand in a stored text: anything but the control codes 0-31 and 127.
bool storable_code(unsigned char code);

}  // namespace cp437
