/*
 * Finds out which encoding imported text is in and carries it into code page 437 for storing, or
 * into UTF-8 for messages. EncodingGuess gathers evidence over many calls of see before guess
 * decides. to_cp437 decodes one character at a time and hands it to append, which replaces
 * typographic punctuation, asks for a storable form and notes the first character that has none.
 * UTF-16 has to pass through utf16_to_utf8 beforehand; both converters then treat Encoding::Utf16
 * exactly like UTF-8.
 */
#include "tool/school/text_encoding.h"

#include <array>
#include <cctype>
#include <cstdio>

#include "text/storable_text.h"
#include "text/utf8.h"

namespace {

// Windows-1252 0x80..0x9F; 0 where the code page has no character.
constexpr std::array<char32_t, 32> kWindows1252High = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                                       0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// A byte of Windows-1252; U+FFFD for the five it leaves unassigned.
char32_t windows1252(unsigned char byte) {
    // The table starts at 0x80: byte 0x80 reads entry 0, U+20AC, while 0x81 finds a 0 there and
    // becomes U+FFFD.
    if (byte >= 0x80 && byte < 0xA0) return kWindows1252High[byte - 0x80] ? kWindows1252High[byte - 0x80] : 0xFFFD;
    return byte;  // the rest is Latin-1, whose numbers are those of Unicode
}

// Empty text and pure ASCII count as valid. A character cut off at the end does not, so the caller
// must pass whole cells and not arbitrary pieces.
bool valid_utf8(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        std::optional<utf8::Decoded> decoded = utf8::decode(bytes.substr(at));
        if (!decoded) return false;
        at += decoded->length;
    }
    return true;
}

// How often the text uses the bytes of ä ö ü Ä Ö Ü ß in a code page.
long umlaut_bytes(std::string_view bytes, std::string_view umlauts) {
    long count = 0;
    for (char byte : bytes)
        if (umlauts.find(byte) != std::string_view::npos) ++count;
    return count;
}

// The dashes and quotes a spreadsheet's autocorrection puts into a text, as
// the plain characters typed on the keyboard.
std::optional<char> plain_punctuation(char32_t ch) {
    if ((ch >= 0x2010 && ch <= 0x2015) || ch == 0x2212) return '-';
    if ((ch >= 0x201C && ch <= 0x201F) || ch == 0x2033) return '"';
    if ((ch >= 0x2018 && ch <= 0x201B) || ch == 0x2032) return '\'';
    return std::nullopt;
}

// A character that cannot be stored is noted once.
void append(Conversion& conversion, char32_t ch) {
    // Asked before cp437::storable, so a typographic dash or quote takes its keyboard form in any
    // case: U+201E becomes '"'.
    if (std::optional<char> plain = plain_punctuation(ch)) {
        conversion.text += *plain;
        conversion.transliterated = true;
        return;
    }
    std::optional<cp437::Storable> storable = cp437::storable(ch);
    if (!storable) {
        // The character is left out of the text, and later ones do not overwrite the note. A
        // non-empty `missing` thus tells the caller that the text is incomplete.
        if (conversion.missing.empty()) conversion.missing = shown(ch);
        return;
    }
    conversion.text += storable->text;
    conversion.transliterated = conversion.transliterated || storable->transliterated;
}

}  // namespace

std::optional<Encoding> encoding_named(std::string_view name) {
    std::string lower = std::string(name);
    // tolower is undefined for negative values, and a char above 0x7F may be negative; hence the
    // cast to unsigned char.
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (lower == "utf-8" || lower == "utf8") return Encoding::Utf8;
    if (lower == "windows-1252" || lower == "cp1252" || lower == "latin1") return Encoding::Windows1252;
    if (lower == "cp437" || lower == "ibm437") return Encoding::Cp437;
    return std::nullopt;
}

std::string encoding_name(Encoding encoding) {
    switch (encoding) {
        case Encoding::Utf8:
            return "UTF-8";
        case Encoding::Windows1252:
            return "Windows-1252";
        case Encoding::Utf16:
            return "UTF-16";
        case Encoding::Cp437:
            break;
    }
    return "CP437";
}

void EncodingGuess::see(std::string_view bytes) {
    // One invalid piece settles the matter for good. The umlauts are counted from the first piece
    // on all the same, since the invalid one may come late.
    if (utf8_) utf8_ = valid_utf8(bytes);
    windows_umlauts_ += umlaut_bytes(bytes, "\xE4\xF6\xFC\xC4\xD6\xDC\xDF");
    dos_umlauts_ += umlaut_bytes(bytes, "\x84\x94\x81\x8E\x99\x9A\xE1");
}

Encoding EncodingGuess::guess() const {
    if (utf8_) return Encoding::Utf8;
    // "M\xFCller" is not UTF-8 and scores one for Windows; "M\x81ller" scores one for CP437. A
    // tie, also at zero, goes to Windows-1252.
    return dos_umlauts_ > windows_umlauts_ ? Encoding::Cp437 : Encoding::Windows1252;
}

Conversion to_cp437(std::string_view bytes, Encoding encoding) {
    Conversion conversion;
    for (std::size_t at = 0; at < bytes.size();) {
        auto byte = static_cast<unsigned char>(bytes[at]);
        if (encoding == Encoding::Cp437) {
            // CP437 already: only its control codes cannot be stored.
            ++at;
            // The byte is copied as it stands, without append, so CP437 input never sets
            // `transliterated`.
            if (cp437::storable_code(byte))
                conversion.text += static_cast<char>(byte);
            else if (conversion.missing.empty())
                conversion.missing = shown(byte);
            continue;
        }
        if (encoding == Encoding::Windows1252) {
            append(conversion, windows1252(byte));
            ++at;
            continue;
        }
        std::optional<utf8::Decoded> decoded = utf8::decode(bytes.substr(at));
        if (!decoded) {
            // Not UTF-8 after all: shown as "?".
            if (conversion.missing.empty()) conversion.missing = "?";
            // Only one byte is skipped, so that decoding can pick up again at the next valid
            // character.
            ++at;
            continue;
        }
        append(conversion, decoded->ch);
        at += decoded->length;
    }
    return conversion;
}

std::string as_utf8(std::string_view bytes, Encoding encoding) {
    std::string utf8;
    for (std::size_t at = 0; at < bytes.size();) {
        auto byte = static_cast<unsigned char>(bytes[at]);
        char32_t ch = byte;
        std::size_t length = 1;
        if (encoding == Encoding::Cp437) {
            // CP437 also has pictures for the control codes. Keeping their numbers lets `shown`
            // write 0x1A as \x1A instead of an arrow.
            ch = byte < 0x20 || byte == 0x7F ? byte : cp437::to_unicode(byte);
        } else if (encoding == Encoding::Windows1252) {
            ch = windows1252(byte);
        } else if (std::optional<utf8::Decoded> decoded = utf8::decode(bytes.substr(at))) {
            ch = decoded->ch;
            length = decoded->length;
        } else {
            ch = 0xFFFD;
        }
        utf8 += shown(ch);
        at += length;
    }
    return utf8;
}

std::string shown(char32_t ch) {
    if (ch == '\n') return "\\n";
    if (ch == '\r') return "\\r";
    if (ch == '\t') return "\\t";
    // Covers 0x80 to 0x9F as well, because some terminals obey these as control codes. Below 0xA0
    // two hex digits suffice, so the text takes five bytes with its terminator.
    if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0)) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned>(ch));
        return hex;
    }
    return cp437::encode_utf8(ch);
}

std::string utf16_to_utf8(std::string_view piece, bool little_endian, std::string& carry) {
    // The caller starts with an empty `carry` and passes the same one for each piece of a file.
    // Something left in it after the last piece means that the file ends inside a character.
    std::string bytes = carry + std::string(piece);
    auto unit = [&](std::size_t at) {
        auto byte = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(bytes[i])); };
        return little_endian ? byte(at) | byte(at + 1) << 8 : byte(at) << 8 | byte(at + 1);
    };
    std::string utf8;
    std::size_t at = 0;
    for (; at + 1 < bytes.size(); at += 2) {
        char32_t ch = unit(at);
        if (ch >= 0xD800 && ch < 0xDC00) {
            // Leaves `at` on the high half, so that it goes into `carry` whole.
            if (at + 3 >= bytes.size()) break;  // its low half comes with the next piece
            char32_t low = unit(at + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step of 2
                // and the loop's own pass over both halves.
                ch = 0x10000 + ((ch - 0xD800) << 10) + (low - 0xDC00);
                at += 2;
            }
        }
        utf8 += cp437::encode_utf8(ch);
    }
    // At most three bytes remain: a high half and one odd byte.
    carry = bytes.substr(at);
    return utf8;
}
