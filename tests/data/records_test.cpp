/*
 * Fixes the byte layout of the student and project records in both directions: setters must give
 * exact bytes, and parsed bytes must give the field values and the same bytes again. A student
 * record has 63 bytes and a project record 103, with no separators, so a field of the wrong width
 * would shift those behind it. Text is held in code page 437. The last test covers how hint text
 * is made ready for display.
 */
#include <gtest/gtest.h>

#include "data/hint_text.h"
#include "data/project_record.h"
#include "data/student_record.h"
#include "support/harness.h"

namespace {

// Goes through the setters, so that their padding and cutting is part of what the tests compare.
StudentRecord student(std::string_view surname, std::string_view first_name, std::string_view label,
                      std::array<int, 3> wishes, int allocated) {
    StudentRecord s;
    s.set_surname(cp(surname));
    s.set_first_name(cp(first_name));
    s.set_class_label(cp(label));
    s.set_wishes(wishes[0], wishes[1], wishes[2]);
    s.set_allocated_project(allocated);
    return s;
}

}  // namespace

TEST(StudentRecord, BytesOfTheRecordLayout) {
    struct Case {
        StudentRecord record;
        std::string bytes;
    };
    // The surname takes bytes 0 to 29, the first name 30 to 44, the class label 45 to 50, aligned
    // to the right, the wishes three bytes each from 51 and the allocated project the last three.
    // Text that is too long is cut: 35 letters to 30, the label 1234567 to 123456. An allocated
    // project of 0 is written as blanks, a wish of 0 as "  0".
    const Case cases[] = {
        {student("Müller", "Jürgen", "10b", {3, 12, 0}, 7),
         "M\x81ller" + std::string(24, ' ') + "J\x81rgen" + std::string(9, ' ') + "   10b" + "  3 12  0" + "  7"},
        {student("Weiß", "Ada", "Q11", {0, 0, 0}, 0),
         "Wei\xE1" + std::string(26, ' ') + "Ada" + std::string(12, ' ') + "   Q11" + "  0  0  0" + "   "},
        {student(std::string(35, 'x'), std::string(20, 'y'), "1234567", {100, 5, 999}, 123),
         std::string(30, 'x') + std::string(15, 'y') + "123456" + "100  5999" + "123"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.record.bytes().size(), 63u);
        EXPECT_EQ(c.record.bytes(), c.bytes);
    }
}

TEST(StudentRecord, FieldsReadFromTheBytes) {
    std::string bytes =
        "M\x81ller" + std::string(24, ' ') + "J\x81rgen" + std::string(9, ' ') + "    7a" + "  3 12  0" + " 14";
    StudentRecord s = StudentRecord::parse(bytes);
    // The name fields keep their padding when parsed, while class_label() gives the label without
    // its leading blanks.
    EXPECT_EQ(trim_right(s.surname), Text::from_bytes("M\x81ller"));
    EXPECT_EQ(trim_right(s.first_name), Text::from_bytes("J\x81rgen"));
    EXPECT_EQ(s.class_label(), "7a"_cp);
    EXPECT_EQ(s.wish(1), 3);
    EXPECT_EQ(s.wish(2), 12);
    EXPECT_EQ(s.wish(3), 0);
    EXPECT_TRUE(s.has_wishes());
    EXPECT_EQ(s.allocated_project(), 14);
    EXPECT_EQ(s.bytes(), bytes);
}

TEST(StudentRecord, NoWishesAndNotAllocated) {
    // A first wish of 0 is enough to count as no wishes, even when 4 and 5 follow it.
    for (const std::string& wishes :
         {std::string("  0  0  0"), std::string(9, ' '), std::string(9, '\0'), std::string("  0  4  5")}) {
        StudentRecord s = StudentRecord::parse(std::string(51, ' ') + wishes + "   ");
        EXPECT_FALSE(s.has_wishes()) << '"' << wishes << '"';
        EXPECT_EQ(s.allocated_project(), 0);
    }
}

TEST(ProjectRecord, BytesOfTheRecordLayout) {
    ProjectRecord p;
    p.set_topic(cp("Fotografie und Bildbearbeitung"));
    p.set_leader(cp("Frau Weiß"));
    p.limits = ProjectRecord::limits_text(7, 10, 8, 20);
    // The grades take two bytes each, minimum and maximum three each.
    EXPECT_EQ(p.limits, " 710  8 20"_cp);
    // A count that was never set is three blanks, one set to 0 is "  0"; the bytes differ, though
    // both read as 0.
    EXPECT_EQ(p.bytes(), "Fotografie und Bildbearbeitung" + std::string(20, ' ') + "Frau Wei\xE1" +
                             std::string(31, ' ') + " 710  8 20" + "   ");
    p.set_allocated_count(0);
    EXPECT_EQ(p.bytes().substr(100), "  0");
    p.set_allocated_count(17);
    EXPECT_EQ(p.bytes().size(), 103u);
    EXPECT_EQ(p.bytes().substr(100), " 17");

    // Full fields touch each other, so only the widths separate 12, 13 and 100.
    EXPECT_EQ(ProjectRecord::limits_text(12, 13, 100, 0), "1213100  0"_cp);
    EXPECT_EQ(ProjectRecord::limits_text(5, 13, 1, 999), " 513  1999"_cp);
}

TEST(ProjectRecord, FieldsReadFromTheBytes) {
    std::string bytes = (pad_right("Theater"_cp, 50) + pad_right("Herr Klein"_cp, 40) + " 710  8 20 12"_cp).bytes();
    ProjectRecord p = ProjectRecord::parse(bytes);
    EXPECT_EQ(trim_right(p.topic), "Theater"_cp);
    EXPECT_EQ(trim_right(p.leader), "Herr Klein"_cp);
    EXPECT_EQ(p.lowest_grade(), 7);
    EXPECT_EQ(p.highest_grade(), 10);
    EXPECT_EQ(p.minimum(), 8);
    EXPECT_EQ(p.maximum(), 20);
    EXPECT_EQ(p.allocated_count(), 12);
    EXPECT_EQ(p.bytes(), bytes);
    EXPECT_EQ(ProjectRecord::parse(pad_right(""_cp, 103)).allocated_count(), 0);
}

TEST(HintText, NulBytesShowAsBlanks) {
    EXPECT_EQ(hint_line(Text(76, '\0')), Text(76, ' '));
    // Each NUL is replaced in place and nothing is trimmed: 4 + 1 + 1 + 3 characters stay 9.
    EXPECT_EQ(hint_line("Kurs"_cp + '\0' + "A"_cp + Text(3, '\0')), "Kurs A   "_cp);
}
