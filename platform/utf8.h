#pragma once
// UTF-8 read one character at a time. Every place that reads UTF-8 (text
// literals, the keyboard, imported files) decodes it here.
#include <cstddef>
#include <optional>
#include <string_view>

namespace utf8 {

// How many bytes the sequence begun by `lead` has: 1 for ASCII, 2 to 4 for
// a lead byte, 0 for a byte that begins no sequence.
std::size_t sequence_length(unsigned char lead);

struct Decoded {
    char32_t ch;
    std::size_t length;  // bytes taken
};

// The character at the start of `bytes`; none when they begin no whole,
// shortest-form sequence of a Unicode scalar value.
std::optional<Decoded> decode(std::string_view bytes);

// How many characters UTF-8 text holds: the bytes that do not continue one.
std::size_t characters(std::string_view bytes);

}  // namespace utf8
