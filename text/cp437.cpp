/*
 * Converts program text between CP437 bytes and UTF-8 and holds small helpers for such text.
 * Incoming UTF-8 runs through convert_utf8, which hands over one byte for each character it can
 * map; outgoing bytes pass through to_unicode and encode_utf8. The trimming, padding and
 * upper-casing helpers return new values and leave their argument as it was.
 */
#include "text/cp437.h"

#include <algorithm>

namespace cp437 {

std::string encode_utf8(char32_t ch) {
    std::string out;
    // The size of the value picks one to four bytes, six bits in each continuation byte: U+00E9
    // gives 0xC0 | 3 and 0x80 | 0x29, so C3 A9.
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
    return out;
}

Text from_utf8(std::string_view utf8) {
    Text out;
    out.reserve(utf8.size());
    convert_utf8(utf8, [&out](char code) { out += code; });
    return out;
}

std::string to_utf8(const Text& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        auto code = static_cast<unsigned char>(c);
        if (code >= 32 && code < 127)
            out += c;
        else
            out += encode_utf8(to_unicode(code));
    }
    return out;
}

}  // namespace cp437

long numeric_value(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        // Once the value has nine digits, further ones are read but not added, so it cannot
        // overflow even a 32-bit long: "12345678901" gives 123456789.
        if (value < 100000000L) value = value * 10 + (text[i] - '0');
        ++i;
    }
    return negative ? -value : value;
}

char upper_ascii(char ch) {
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 32) : ch;
}

Text upper_ascii(const Text& text) {
    Text out = text;
    for (char& c : out) c = upper_ascii(c);
    return out;
}

Text trim_right(const Text& text) {
    auto end = text.find_last_not_of(' ');
    return end == Text::npos ? Text() : text.substr(0, end + 1);
}

Text trim_left(const Text& text) {
    auto start = text.find_first_not_of(' ');
    // For blanks alone the start is npos, and substr(npos) would throw.
    return start == Text::npos ? Text() : text.substr(start);
}

Text pad_right(const Text& text, std::size_t width) {
    Text out = text.substr(0, std::min(text.size(), width));
    out.resize(width, ' ');
    return out;
}

Text decimal(long number) {
    return Text::from_bytes(std::to_string(number));
}
