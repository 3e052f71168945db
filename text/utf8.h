#pragma once
// UTF-8 read one character at a time. Every place that reads UTF-8 (text
// literals, the keyboard, imported files) decodes it here.
#include <cstddef>
#include <optional>
#include <string_view>

namespace utf8 {

// What a UTF-8 file written by many Windows programs begins with.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// How many bytes the sequence begun by `lead` has: 1 for ASCII, 2 to 4 for
// a lead byte, 0 for a byte that begins no sequence.
constexpr std::size_t sequence_length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

struct Decoded {
    char32_t ch;
    std::size_t length;  // bytes taken
};

// The character at the start of `bytes`; none when they begin no whole,
// shortest-form sequence of a Unicode scalar value. Also while compiling,
// for the _cp literals.
constexpr std::optional<Decoded> decode(std::string_view bytes) {
    if (bytes.empty()) return std::nullopt;
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    std::size_t length = sequence_length(byte(0));
    if (length == 0 || length > bytes.size()) return std::nullopt;
    constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t ch = byte(0) & kLeadBits[length];
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
        ch = (ch << 6) | (byte(i) & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (ch < kSmallest[length] || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return std::nullopt;
    return Decoded{ch, length};
}

// How many characters UTF-8 text holds: the bytes that do not continue one.
std::size_t characters(std::string_view bytes);

}  // namespace utf8
