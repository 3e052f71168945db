/*
 * Pins down the fixed-width number fields: writing aligns a number to the right and cuts leading
 * digits that do not fit, reading turns the text of a field back into a number. Because of the
 * cut, a number too wide for its field does not read back as itself.
 */
#include "data/number_field.h"

#include <gtest/gtest.h>

TEST(NumberField, WrittenWithOneLeadingBlankAndCutFromTheRight) {
    struct Case {
        long value;
        int width;
        std::string field;
    };
    // The last characters are the ones kept: 1234 in width 3 gives "234", 10000 in width 4 gives
    // "0000", and -12 in width 2 loses its sign.
    for (const Case& c : {Case{7, 3, "  7"},
                          {7, 4, "   7"},
                          {12, 2, "12"},
                          {7, 2, " 7"},
                          {0, 3, "  0"},
                          {0, 4, "   0"},
                          {20, 3, " 20"},
                          {999, 3, "999"},
                          {1234, 3, "234"},
                          {12345, 4, "2345"},
                          {10000, 4, "0000"},
                          {-1, 3, " -1"},
                          {-12, 2, "12"}}) {
        EXPECT_EQ(number_field(c.value, c.width), cp437::from_utf8(c.field)) << c.value << " in " << c.width;
    }
}

TEST(NumberField, ReadBackByItsNumericValue) {
    struct Case {
        std::string field;
        long value;
    };
    // Blank, empty and NUL fields count as 0, and characters behind the digits are ignored, so "
    // 7c" gives 7.
    for (const Case& c : {Case{"  7", 7},
                          {"   0", 0},
                          {"12", 12},
                          {"   ", 0},
                          {"", 0},
                          {std::string(3, '\0'), 0},
                          {" 7c", 7},
                          {"234", 234},
                          {" -1", -1}}) {
        EXPECT_EQ(field_value(c.field), c.value) << '"' << c.field << '"';
    }
}

TEST(NumberField, LeftNumberAsFormsShowIt) {
    EXPECT_EQ(left_number(7, 3), "7  "_cp);
    EXPECT_EQ(left_number(123, 3), "123"_cp);
}
