#include <gtest/gtest.h>

#include <string>

#include "tool/school/text_encoding.h"

namespace {

// Bytes 0x80..0x9F are where Windows-1252 parts from Latin-1: each is its own
// character, five are none (shown as "�"). Only ƒ has a CP437 form, the
// letters with a caron and the ligatures are transliterated; for every other
// one the conversion names the character it could not keep.
TEST(Windows1252, EveryByteFrom80To9FIsItsOwnCharacter) {
    struct Case {
        unsigned char byte;
        std::string kept;     // CP437 bytes between "a" and "b"
        std::string missing;  // UTF-8
    };
    // Typographic quotes and dashes become the plain ones.
    const std::string none = "\uFFFD";
    const Case cases[] = {
        {0x80, "", "€"},  {0x81, "", none}, {0x82, "'", ""},  {0x83, "\x9F", ""}, {0x84, "\"", ""}, {0x85, "", "…"},
        {0x86, "", "†"},  {0x87, "", "‡"},  {0x88, "", "ˆ"},  {0x89, "", "‰"},    {0x8A, "S", ""},  {0x8B, "", "‹"},
        {0x8C, "OE", ""}, {0x8D, "", none}, {0x8E, "Z", ""},  {0x8F, "", none},   {0x90, "", none}, {0x91, "'", ""},
        {0x92, "'", ""},  {0x93, "\"", ""}, {0x94, "\"", ""}, {0x95, "", "•"},    {0x96, "-", ""},  {0x97, "-", ""},
        {0x98, "", "˜"},  {0x99, "", "™"},  {0x9A, "s", ""},  {0x9B, "", "›"},    {0x9C, "oe", ""}, {0x9D, "", none},
        {0x9E, "z", ""},  {0x9F, "Y", ""},
    };
    ASSERT_EQ(std::size(cases), 32u);
    for (const Case& c : cases) {
        std::string bytes = "a" + std::string(1, static_cast<char>(c.byte)) + "b";
        Conversion conversion = to_cp437(bytes, Encoding::Windows1252);
        EXPECT_EQ(conversion.text, Text::from_bytes("a" + c.kept + "b")) << std::hex << int(c.byte);
        EXPECT_EQ(conversion.missing, c.missing) << std::hex << int(c.byte);
        bool transliterated = c.missing.empty() && c.kept != "\x9F";
        EXPECT_EQ(conversion.transliterated, transliterated) << std::hex << int(c.byte);
    }
}

// Either side of the range the bytes are Latin-1, as Unicode numbers them.
TEST(Windows1252, BytesAroundTheRangeAreLatin1) {
    Conversion conversion = to_cp437("\x7E\xA0\xE4\xFC\xDF", Encoding::Windows1252);
    EXPECT_EQ(conversion.text, Text::from_bytes("\x7E\xFF\x84\x81\xE1"));
    EXPECT_EQ(conversion.missing, "");
}

}  // namespace
