#pragma once
// All program text is code page 437, one byte per character. Source files are
// UTF-8; the _cp literal converts once, at the point of use.
#include <cstddef>
#include <string>
#include <string_view>

namespace cp437 {

// The Unicode form of a CP437 byte (0..31 and 127 as their PC glyphs).
char32_t to_unicode(unsigned char code);

// The CP437 byte of a Unicode character, or -1 when it has none.
int from_unicode(char32_t ch);

// UTF-8 text to CP437; characters without a CP437 form are dropped.
std::string from_utf8(std::string_view utf8);

// CP437 text to UTF-8, every byte as its glyph.
std::string to_utf8(std::string_view text);

// One Unicode character as UTF-8.
std::string encode_utf8(char32_t ch);

}  // namespace cp437

// Program text: CP437 bytes, one per character. Write every literal with
// _cp, ASCII ones too, and declare CP437 values as Text.
using Text = std::string;

inline Text operator""_cp(const char* text, std::size_t length) {
    return cp437::from_utf8(std::string_view(text, length));
}

// The numeric value of a text: leading blanks skipped, an optional sign, then
// digits up to the first other character; no digits give 0.
long numeric_value(std::string_view text);

// Upper case the way the PC keyboard routines did it: ASCII letters only.
char upper_ascii(char ch);
std::string upper_ascii(std::string_view text);

// Text without trailing blanks / leading blanks.
std::string trim_right(std::string_view text);
std::string trim_left(std::string_view text);

// Text padded with blanks (or cut) to exactly width characters.
std::string pad_right(std::string_view text, std::size_t width);
