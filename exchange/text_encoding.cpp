/*
 * Recognises the encoding of a text and converts it to code page 437, the form the conversion
 * result holds. Bytes run through one decoder per encoding into Unicode numbers, and append()
 * turns each number into a CP437 byte or notes it as missing. The UTF-8 decoder serves both
 * detection and conversion, so the two agree on what is valid. UTF-16 is handled apart: it becomes
 * UTF-8 with a byte order mark, which the other functions treat as ordinary characters.
 */
#include "exchange/text_encoding.h"

#include <array>
#include <cctype>

namespace {

// Windows-1252 0x80..0x9F; 0 where the code page has no character.
constexpr std::array<char32_t, 32> kWindows1252High = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                                       0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// An unassigned byte such as 0x81 gives 0, which append() takes for "no character"; 0x80 gives
// 0x20AC.
char32_t windows1252(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0) return kWindows1252High[byte - 0x80];
    return byte;  // the rest is Latin-1, whose numbers are those of Unicode
}

// The next character of UTF-8 text, or none for an invalid sequence.
std::optional<char32_t> next_utf8(std::string_view bytes, std::size_t& at) {
    // `at` moves on only after success, so on failure the caller decides how far to skip. Example:
    // C3 B6 has length 2, 0xC3 & 0x1F = 3, and 3 << 6 | 0x36 = 0xF6, which is ö.
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    unsigned char lead = byte(at);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || at + length > bytes.size()) return std::nullopt;
    char32_t ch = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
        ch = (ch << 6) | (byte(at + i) & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms (C0 AF would be 0x2F, below the 0x80 that two bytes start at),
    // surrogates and numbers beyond Unicode.
    if (ch < kSmallest[length] || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return std::nullopt;
    at += static_cast<std::size_t>(length);
    return ch;
}

bool valid_utf8(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();)
        if (!next_utf8(bytes, at)) return false;
    return true;
}

// How often the text uses the bytes of ä ö ü Ä Ö Ü ß in a code page.
int umlaut_bytes(std::string_view bytes, std::string_view umlauts) {
    int count = 0;
    for (char byte : bytes)
        if (umlauts.find(byte) != std::string_view::npos) ++count;
    return count;
}

// A character without a CP437 form is noted once; 0 stands for a byte that is no character.
void append(Conversion& conversion, char32_t ch) {
    // Conversion goes on after a missing character, so `text` then lacks it; a caller has to look
    // at `missing` first.
    int code = ch == 0 ? -1 : cp437::from_unicode(ch);
    if (code < 0) {
        if (conversion.missing.empty()) conversion.missing = cp437::encode_utf8(ch == 0 ? U'?' : ch);
        return;
    }
    conversion.text += static_cast<char>(code);
}

}  // namespace

std::optional<Encoding> encoding_named(std::string_view name) {
    std::string lower = std::string(name);
    // std::tolower is undefined for negative values, which a plain char above 0x7F may have.
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (lower == "utf-8" || lower == "utf8") return Encoding::Utf8;
    if (lower == "windows-1252" || lower == "cp1252" || lower == "latin1") return Encoding::Windows1252;
    if (lower == "cp437" || lower == "ibm437") return Encoding::Cp437;
    return std::nullopt;
}

// Each name returned here is accepted again by encoding_named().
std::string encoding_name(Encoding encoding) {
    switch (encoding) {
        case Encoding::Utf8:
            return "UTF-8";
        case Encoding::Windows1252:
            return "Windows-1252";
        case Encoding::Cp437:
            break;
    }
    return "CP437";
}

Encoding detect_encoding(std::string_view bytes) {
    if (valid_utf8(bytes)) return Encoding::Utf8;
    // Both strings list ä ö ü Ä Ö Ü ß in the same order. A text with FC alone scores 1 to 0 for
    // Windows-1252, one with 81 alone 0 to 1 for CP437.
    int windows = umlaut_bytes(bytes, "\xE4\xF6\xFC\xC4\xD6\xDC\xDF");
    int dos = umlaut_bytes(bytes, "\x84\x94\x81\x8E\x99\x9A\xE1");
    return dos > windows ? Encoding::Cp437 : Encoding::Windows1252;
}

Conversion to_cp437(std::string_view bytes, Encoding encoding) {
    Conversion conversion;
    if (encoding == Encoding::Cp437) {
        conversion.text = Text::from_bytes(bytes);  // CP437 already
        return conversion;
    }
    for (std::size_t at = 0; at < bytes.size();) {
        if (encoding == Encoding::Windows1252) {
            append(conversion, windows1252(static_cast<unsigned char>(bytes[at++])));
            continue;
        }
        std::optional<char32_t> ch = next_utf8(bytes, at);
        // Skipping a single byte keeps the loop moving and lets decoding resume at the next valid
        // lead byte.
        if (!ch) ++at;  // not UTF-8 after all: shown as "?"
        append(conversion, ch.value_or(0));
    }
    return conversion;
}

std::string utf16_as_utf8(std::string bytes) {
    bool little = bytes.rfind("\xFF\xFE", 0) == 0, big = bytes.rfind("\xFE\xFF", 0) == 0;
    if (!little && !big) return bytes;
    auto unit = [&](std::size_t at) {
        auto byte = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(bytes[i])); };
        return little ? byte(at) | byte(at + 1) << 8 : byte(at) << 8 | byte(at + 1);
    };
    std::string utf8(kUtf8Bom);
    // Starts behind the two-byte mark; an odd last byte is dropped.
    for (std::size_t at = 2; at + 1 < bytes.size(); at += 2) {
        char32_t ch = unit(at);
        if (ch >= 0xD800 && ch < 0xDC00 && at + 3 < bytes.size()) {
            char32_t low = unit(at + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                // A surrogate pair makes one character: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
                // 0x1F600. The extra step skips the second half.
                ch = 0x10000 + ((ch - 0xD800) << 10) + (low - 0xDC00);
                at += 2;
            }
        }
        utf8 += cp437::encode_utf8(ch);
    }
    return utf8;
}
