/*
 * Decodes UTF-8 strictly, one character at a time: the lead byte gives the length, then the
 * continuation bytes and the value's range are checked.
 */
#include "platform/utf8.h"

namespace utf8 {

std::size_t sequence_length(unsigned char lead) {
    if (lead < 0x80) return 1;
    // C0 and C1 could only begin overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

std::optional<Decoded> decode(std::string_view bytes) {
    if (bytes.empty()) return std::nullopt;
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    std::size_t length = sequence_length(byte(0));
    if (length == 0 || length > bytes.size()) return std::nullopt;
    constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    // For E2 82 AC the lead leaves 2, then come 0x82 and 0x20AC, the euro sign.
    char32_t ch = byte(0) & kLeadBits[length];
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
        ch = (ch << 6) | (byte(i) & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, such as E0 80 80 for 0, and surrogates.
    if (ch < kSmallest[length] || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return std::nullopt;
    return Decoded{ch, length};
}

std::size_t characters(std::string_view bytes) {
    std::size_t count = 0;
    // Counts without validating: C3 A4 counts once.
    for (char byte : bytes) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    return count;
}

}  // namespace utf8
