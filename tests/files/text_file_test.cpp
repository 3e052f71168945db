/*
 * Checks how TextInput takes a DOS text apart, either item by item or by whole lines. Successive
 * calls continue where the last one stopped, and a read with nothing left throws DosError.
 */
#include "files/text_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "files/dos_error.h"

namespace {

std::vector<std::string> items(const std::string& content, int count) {
    TextInput input(content);
    std::vector<std::string> out;
    // The count comes from the caller, since a read past the last item would throw.
    for (int i = 0; i < count; ++i) out.push_back(input.read_item().bytes());
    return out;
}

}  // namespace

TEST(TextInput, ItemRules) {
    struct Case {
        std::string content;
        std::vector<std::string> expected;
    };
    // An unquoted item ends at a comma, CR, LF or CR LF and loses its outer blanks; a quote inside
    // it is plain text. A leading quote protects commas, a doubled quote within gives one, and
    // without a closing quote the item runs to the end of the text, line break included.
    const std::vector<Case> cases = {
        {"A:\\DATEN\\\r\nKopf\r\n 5 \r\n 13 \r\n", {"A:\\DATEN\\", "Kopf", "5", "13"}},
        {"   Kopf mit Blanks\r\n", {"Kopf mit Blanks"}},
        {"Eins, zwei\r\n7\r\n", {"Eins", "zwei", "7"}},
        {"\"Eins, zwei\"\r\n7\r\n", {"Eins, zwei", "7"}},
        {"  \"Zitat\"  \r\n7\r\n", {"Zitat", "7"}},
        {"\"\"\"Zitat\"\" genau\"\r\n7\r\n", {"\"Zitat\" genau", "7"}},
        {"\"\"\r\n7\r\n", {"", "7"}},
        {"a\rb\nc\r\n", {"a", "b", "c"}},
        {"\r\n\r\n5", {"", "", "5"}},
        {"\"ohne Ende\r\n7", {"ohne Ende\r\n7"}},
        {"Kurs \"A\" 1990\r\n", {"Kurs \"A\" 1990"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(items(c.content, static_cast<int>(c.expected.size())), c.expected) << c.content;
}

TEST(TextInput, AnItemHoldsAtMost255Characters) {
    TextInput input(std::string(300, 'x') + "\r\n 7 \r\n");
    // The 45 characters over the limit are dropped, not handed out as the next item.
    EXPECT_EQ(input.read_item(), Text(255, 'x'));
    EXPECT_EQ(input.read_item(), "7"_cp);
}

TEST(TextInput, ReadingPastTheEndIsError62) {
    TextInput input("nur eine Zeile\r\n");
    EXPECT_EQ(input.read_item(), "nur eine Zeile"_cp);
    EXPECT_TRUE(input.at_end());
    try {
        input.read_item();
        FAIL();
    } catch (const DosError& error) {
        EXPECT_EQ(error.number, dos::kPastEnd);
    }
    // Blanks alone give no item, whereas an empty line gives an empty one.
    EXPECT_THROW(TextInput("   ").read_item(), DosError);
    EXPECT_THROW(TextInput("").read_line(), DosError);
}

TEST(TextInput, ReadLineTakesTheWholeLine) {
    TextInput input("a, \"b\"\r\nzwei\nletzte");
    EXPECT_EQ(input.read_line(), "a, \"b\""_cp);
    EXPECT_EQ(input.read_line(), "zwei"_cp);
    EXPECT_EQ(input.read_line(), "letzte"_cp);
    EXPECT_TRUE(input.at_end());
}
