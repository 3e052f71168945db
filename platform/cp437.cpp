/*
 * Converts between Unicode and the one-byte CP437 text of the program, and holds the small text
 * helpers built on that text. One glyph table, indexed by the CP437 byte, serves the way out to
 * Unicode; a map derived from it serves the way back. The two directions are not exact inverses:
 * from_utf8 passes ASCII control codes through as bytes, while to_utf8 writes the same bytes as
 * their glyphs. The helpers count bytes as characters, which holds because each CP437 character is
 * one byte.
 */
#include "platform/cp437.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>

#include "platform/utf8.h"

namespace {

constexpr std::array<char32_t, 256> kGlyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A,
    0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190,
    0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029,
    0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, 0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045,
    0x0046, 0x0047, 0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053,
    0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F, 0x0060, 0x0061,
    0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077, 0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D,
    0x007E, 0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561,
    0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C,
    0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564,
    0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6,
    0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x207F, 0x00B2, 0x25A0, 0x00A0,
};

const std::unordered_map<char32_t, unsigned char>& reverse_table() {
    // Built on the first call, so that a _cp constant at namespace scope in another file can use
    // it whatever the order of static initialisation.
    static const auto table = [] {
        std::unordered_map<char32_t, unsigned char> map;
        // Code 0 is left out because its glyph is the blank, which belongs to code 32.
        for (int code = 255; code >= 1; --code) map[kGlyphs[code]] = static_cast<unsigned char>(code);
        // Plain ASCII always maps to itself, also where a control code shares a glyph.
        for (int code = 32; code < 127; ++code) map[static_cast<char32_t>(code)] = static_cast<unsigned char>(code);
        map[0] = 0;
        // Look-alikes that keyboards and editors produce for CP437 characters.
        map[0x03B2] = 225;  // Greek beta for sharp s
        map[0x2205] = 237;  // empty set for phi
        map[0x2208] = 238;  // element of for epsilon
        map[0x2126] = 234;  // ohm sign for omega
        return map;
    }();
    return table;
}

}  // namespace

namespace cp437 {

char32_t to_unicode(unsigned char code) {
    return kGlyphs[code];
}

int from_unicode(char32_t ch) {
    const auto& table = reverse_table();
    auto found = table.find(ch);
    return found == table.end() ? -1 : found->second;
}

// The first byte carries the length mark and the top bits, each further byte six more bits. U+00FC
// gives C3 BC, and U+2551 gives E2 95 91. The value is not checked, so the caller has to pass a
// valid character.
std::string encode_utf8(char32_t ch) {
    std::string out;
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
    // Enough for the whole result, as each character takes at least one byte in UTF-8 and at most
    // one here.
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        if (static_cast<unsigned char>(utf8[i]) < 0x80) {
            out += utf8[i++];  // control codes too: literals hold line ends and printer codes
            continue;
        }
        std::optional<utf8::Decoded> decoded = utf8::decode(utf8.substr(i));
        // A byte that starts no whole sequence is dropped alone, so that it
        // never swallows the characters after it.
        if (!decoded) {
            ++i;
            continue;
        }
        // Moves on before the lookup, so a character without a CP437 form is skipped with all its
        // bytes.
        i += decoded->length;
        int code = from_unicode(decoded->ch);
        if (code >= 0) out += static_cast<char>(code);
    }
    return out;
}

std::string to_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Where char is signed, a byte such as 0x81 would otherwise be a negative table index.
        auto code = static_cast<unsigned char>(c);
        // A line end is not kept as one: byte 10 falls outside this range and is written as the
        // glyph U+25D9.
        if (code >= 32 && code < 127)
            out += c;
        else
            out += encode_utf8(kGlyphs[code]);
    }
    return out;
}

}  // namespace cp437

long numeric_value(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    // Either sign is stepped over, but only "-" sets the flag. A blank after the sign ends the
    // number, so "- 5" gives 0.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        // Stops taking digits once the value has nine, which keeps it at 999999999 or less and
        // within a 32-bit long. Later digits are read but dropped: "12345678901" gives 123456789.
        if (value < 100000000L) value = value * 10 + (text[i] - '0');
        ++i;
    }
    return negative ? -value : value;
}

char upper_ascii(char ch) {
    // CP437 letters above 127, such as the umlauts, stay as they are.
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 32) : ch;
}

Text upper_ascii(const Text& text) {
    Text out = text;
    for (char& c : out) c = upper_ascii(c);
    return out;
}

Text trim_right(const Text& text) {
    // Only blanks count here; tabs and zero bytes stay.
    auto end = text.find_last_not_of(' ');
    return end == Text::npos ? Text() : text.substr(0, end + 1);
}

Text trim_left(const Text& text) {
    auto start = text.find_first_not_of(' ');
    // A text of blanks alone needs its own case, since substr would throw for a start of npos.
    return start == Text::npos ? Text() : text.substr(start);
}

Text pad_right(const Text& text, std::size_t width) {
    // Cutting first means that the resize can only add blanks: "ABC" becomes "AB" for width 2 and
    // "ABC  " for width 5.
    Text out = text.substr(0, std::min(text.size(), width));
    out.resize(width, ' ');
    return out;
}

Text decimal(long number) {
    // Digits and the minus sign are the same bytes in ASCII and CP437, so no conversion is needed.
    return Text::from_bytes(std::to_string(number));
}
