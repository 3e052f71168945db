/*
 * Drives the form for entering students through queued key presses and checks the screen, the
 * student file and the counters file it leaves behind. A test queues its keys, and run() plays
 * them until the program ends or asks for a key that isn't there; the screen checks then see that
 * very moment. Where both a half-edited form and its later outcome matter, a second Harness
 * replays the keys and goes further. A comparison of the student file with an empty string also
 * holds when the file doesn't exist.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "support/harness.h"
#include "support/screen_checks.h"

namespace {

constexpr std::uint8_t kField = 0x60;  // black on brown, whatever the scheme
constexpr std::uint8_t kValue = 0x0F;  // bright white on the work-area background
constexpr std::uint8_t kCommand = 0x25;
constexpr std::uint8_t kError = 0x5F;

// Title window, then from "Projekte" to "Schüler" and its entry 1.
Harness& enter(Harness& h) {
    return h.keys(Key::Enter, Key::Right, "E");
}

// Builds the bytes of one stored student: 30 for the surname, 15 for the first name, then class
// label, wishes and allocation, 63 in all when the class field has six characters. The class field
// is not padded here, so callers pass it right-aligned, as in "    7c".
std::string record(std::string_view surname, std::string_view first_name, std::string_view class_field,
                   std::string_view wishes = "         ", std::string_view allocated = "   ") {
    // Conversion comes before padding: ü is one byte in the code page but two in UTF-8, so padding
    // the UTF-8 text of "Müller" would leave the field one character short. resize() also cuts a
    // name that is too long.
    std::string r = cp(surname).bytes();
    r.resize(30, ' ');
    std::string f = cp(first_name).bytes();
    f.resize(15, ' ');
    return r + f + std::string(class_field) + std::string(wishes) + std::string(allocated);
}

}  // namespace

TEST(EnterStudents, ShowsTheFormWithItsFixedColours) {
    Harness h;
    enter(h).run();
    EXPECT_EQ(h.text(7, 30, 21), "SCHÜLERDATEN EINGEBEN");
    EXPECT_EQ(h.text(12, 10, 5), "Name:");
    EXPECT_EQ(h.text(14, 10, 8), "Vorname:");
    EXPECT_EQ(h.text(17, 10, 12), "Klasse/Kurs:");
    EXPECT_EQ(h.text(21, 26, 30), "Mit »ESC« Editieren abbrechen.");
    EXPECT_EQ(h.attr(21, 26), kCommand);
    EXPECT_EQ(h.attr(12, 16), kField);
    // The surname takes the 30 columns 16 to 45; column 46 has another colour, which fixes the
    // field's right edge.
    EXPECT_EQ(h.attr(12, 45), kField);
    EXPECT_EQ(h.attr(12, 46), 0x07);
    EXPECT_TRUE(cursor_at(h, 12, 16));
}

TEST(EnterStudents, WritesTheRecordAndTheCounters) {
    Harness h;
    enter(h).keys("Müller", Key::Enter, "Anna", Key::Enter, "7c", Key::Enter, "Schmidt", Key::Enter).run();
    // The surname edit blanked the hint; the first name field is being edited.
    EXPECT_EQ(h.text(21, 10, 60), std::string(60, ' '));
    EXPECT_EQ(h.text(12, 16, 30), "Schmidt" + std::string(23, ' '));
    EXPECT_EQ(h.attr(12, 16), kValue);
    EXPECT_TRUE(cursor_at(h, 14, 19));
    EXPECT_EQ(h.file(kStudentsFile), record("Müller", "Anna", "    7c"));
    // The student count is on disk at once, before the operation ends; the
    // project count's record was never written.
    EXPECT_EQ(h.file(kCountersFile), std::string("\0\0\0\0   1", 8));
    EXPECT_EQ(h.text(25, 32, 4), "   1");

    Harness ended;
    enter(ended).keys("Müller", Key::Enter, "Anna", Key::Enter, "7c", Key::Enter, Key::Esc).run();
    // The length is given because the text begins with NUL bytes, where a plain C string would
    // stop. Once Esc has ended the operation, the counts of wishes and allocations stand behind
    // the student count, four characters each, while the project count in front is still four
    // NULs.
    EXPECT_EQ(ended.file(kCountersFile), std::string("\0\0\0\0   1   0   0", 16));
    // Back in the "Schüler" pull-down.
    EXPECT_EQ(ended.text(9, 25, 32), "   Eingeben von Schülerdaten    ");
}

TEST(EnterStudents, AppendsAfterTheLastStudent) {
    Harness h;
    h.students({{"Alt", "Anna", "5a", 1, 2, 3}, {"Bär", "Berta", "6b"}});
    enter(h).keys("Neu", Key::Enter, "Nils", Key::Enter, "MSS 11", Key::Enter, Key::Esc).run();
    EXPECT_EQ(h.student_record(3), record("Neu", "Nils", "MSS 11"));
    EXPECT_EQ(h.student_record(1), record("Alt", "Anna", "    5a", "  1  2  3"));
    // substr(4) skips the project count, which this test doesn't set. The rest means 3 students, 1
    // with wishes, 0 allocated; adding a student must not disturb the count that comes from Alt's
    // wishes.
    EXPECT_EQ(h.file(kCountersFile).substr(4), "   3   1   0");
}

TEST(EnterStudents, ClassLabelsMustShowTheirGrade) {
    struct Case {
        const char* label;
        const char* stored;  // empty: refused
    };
    // Accepted labels are stored right-aligned in six characters: "7c" gets four blanks in front,
    // "MSS 11" fills the field. Having a digit is not enough, as K10 and x0 are refused while Q1
    // passes.
    const Case cases[] = {{"7c", "    7c"},  {"10", "    10"}, {"Q1", "    Q1"}, {"5a", "    5a"}, {"MSS 11", "MSS 11"},
                          {"  9", "     9"}, {"Abi", ""},      {"K10", ""},      {"x0", ""}};
    for (const Case& c : cases) {
        Harness h;
        enter(h).keys("Meier", Key::Enter, "Max", Key::Enter, c.label, Key::Enter).run();
        if (*c.stored) {
            EXPECT_EQ(h.file(kStudentsFile), record("Meier", "Max", c.stored)) << c.label;
            continue;
        }
        EXPECT_EQ(h.file(kStudentsFile), "") << c.label;
        // Rows 18 to 21, columns 5 to 75, single frame, the title and caption centred in it.
        EXPECT_TRUE(region_shows(h, 18, 5,
                                 {
                                     "┌────────────────────────────── Problem ──────────────────────────────┐",
                                     "│ Klassen-/Kursbezeichnungen müssen die Klassenstufe erkennen lassen. │",
                                     "│ Bitte wählen Sie eine andere Bezeichnung, z.B. »7c« oder »MSS 11«.  │",
                                     "└───────────────────────── Irgendeine Taste ──────────────────────────┘",
                                 }))
            << c.label;
        EXPECT_EQ(h.attr(18, 5), kError) << c.label;
        EXPECT_EQ(h.attr(19, 7), kError) << c.label;
        EXPECT_EQ(h.attr(21, 75), kError) << c.label;

        // After any key the class field is edited again, from the refused label.
        Harness again;
        // The "x" is used up closing the window. If it also reached the field, the text check
        // below would not find the bare label.
        enter(again).keys("Meier", Key::Enter, "Max", Key::Enter, c.label, Key::Enter, "x").run();
        EXPECT_TRUE(cursor_at(again, 17, 23)) << c.label;
        // A label in the table may have at most six characters, or this unsigned subtraction would
        // wrap round.
        EXPECT_EQ(again.text(17, 23, 6), std::string(c.label) + std::string(6 - std::strlen(c.label), ' '));
        EXPECT_EQ(again.text(19, 7, 10), std::string(10, ' ')) << c.label;
    }
}

TEST(EnterStudents, AnEmptyValueSendsTheFormBackToIt) {
    struct Case {
        const char* name;
        std::vector<Key> keys;
        int row, column;  // the field edited next
    };
    // The text is converted first, so that each key carries one character of the code page and not
    // one byte of UTF-8.
    auto typed = [](std::string_view text) {
        std::vector<Key> keys;
        for (char ch : cp(text)) keys.push_back(Key::character(ch));
        return keys;
    };
    auto join = [](std::initializer_list<std::vector<Key>> parts) {
        std::vector<Key> keys;
        for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
        return keys;
    };
    // Each row leaves one field empty by pressing Enter in it at once, yet still gets as far as
    // the class label: the form objects to an empty value only when it is finished. In the first
    // row the cursor passes 14,19 and 17,23 before the last Enter sends it back to 12,16.
    const Case cases[] = {
        {"surname", join({{Key::Enter}, typed("Max"), {Key::Enter}, typed("7c"), {Key::Enter}}), 12, 16},
        {"first name", join({typed("Meier"), {Key::Enter, Key::Enter}, typed("7c"), {Key::Enter}}), 14, 19},
        {"class label", join({typed("Meier"), {Key::Enter}, typed("Max"), {Key::Enter, Key::Enter}}), 17, 23},
    };
    for (const Case& c : cases) {
        Harness h;
        enter(h);
        for (const Key& key : c.keys) h.keys(key);
        h.run();
        EXPECT_TRUE(cursor_at(h, c.row, c.column)) << c.name;
        EXPECT_EQ(h.file(kStudentsFile), "") << c.name;
    }
}

TEST(EnterStudents, ArrowsMoveBetweenTheFields) {
    Harness h;
    // Up from the surname goes to the class label, Down from it to the surname,
    // Up from the class label to the first name.
    enter(h)
        .keys("Meier", Key::Up, "8a", Key::Down, Key::Enter, "Max", Key::Down, Key::Up, "Moritz", Key::Enter,
              Key::Enter, Key::Esc)
        .run();
    // Max is left with Down and reached again with Up, and typing Moritz replaces it whole. The
    // last two Enters confirm the first name and the 8a typed at the start, which stores the
    // record; Esc then leaves the next, empty form.
    EXPECT_EQ(h.file(kStudentsFile), record("Meier", "Moritz", "    8a"));
}

TEST(EnterStudents, NavigationFollowsTheWayAFieldWasLeft) {
    struct Case {
        int filled;  // fields filled with Enter before the one under test
        Key key;     // leaves the field under test after its value is typed
        int row, column;
    };
    // Two combinations are absent because they end the form instead of moving within it: Esc in
    // the surname leaves it, and Enter in the class label stores the record. The row {1, Key::Up,
    // 12, 16} enters Meier, types Max, and Up puts the cursor back on the surname.
    const Case cases[] = {
        {0, Key::Enter, 14, 19}, {0, Key::Down, 14, 19}, {0, Key::Up, 17, 23}, {0, Key::F1, 12, 16},
        {1, Key::Enter, 17, 23}, {1, Key::Down, 17, 23}, {1, Key::Up, 12, 16}, {1, Key::Esc, 14, 19},
        {1, Key::F1, 14, 19},    {2, Key::Down, 12, 16}, {2, Key::Up, 14, 19}, {2, Key::Esc, 17, 23},
        {2, Key::F1, 17, 23},
    };
    const char* values[] = {"Meier", "Max", "7c"};
    for (const Case& c : cases) {
        Harness h;
        enter(h);
        for (int i = 0; i < c.filled; ++i) h.keys(values[i], Key::Enter);
        h.keys(values[c.filled], c.key).run();
        // The pointer difference is the row's index in cases, printed to identify a failure.
        EXPECT_TRUE(cursor_at(h, c.row, c.column)) << "field " << c.filled << ", step " << &c - cases;
        EXPECT_EQ(h.file(kStudentsFile), "") << "field " << c.filled << ", step " << &c - cases;
    }
}

TEST(EnterStudents, EscOrF1NeverBecomeAValue) {
    struct Case {
        const char* name;
        int moves;              // Enter presses from the first name to the field
        const char* overtyped;  // typed over the field's value
        int row, column, width;
        const char* shown;  // the value, edited again
        int enters;         // Enter presses that then finish the form
    };
    const Case cases[] = {
        {"first name", 0, "Moritz", 14, 19, 15, "Max", 2},
        {"class label", 1, "8b", 17, 23, 6, "7c", 1},
    };
    for (const Case& c : cases) {
        for (const Key& key : {Key::Esc, Key::F1}) {
            const std::string name = std::string(c.name) + (key == Key::Esc ? ", Esc" : ", F1");
            // Completes the values, goes back and overtypes one of them, then presses the key
            // under test. It serves two harnesses: one is read while the field is being edited
            // again, the other finishes the form to see what gets stored.
            auto overtype = [&](Harness& h) -> Harness& {
                // Up from the class label: every field has a value, the first name is edited.
                enter(h).keys("Meier", Key::Enter, "Max", Key::Enter, "7c", Key::Up);
                for (int i = 0; i < c.moves; ++i) h.keys(Key::Enter);
                return h.keys(c.overtyped, key);
            };
            // The field stays in the form and is edited again from its value.
            Harness h;
            overtype(h).run();
            EXPECT_TRUE(cursor_at(h, c.row, c.column)) << name;
            EXPECT_EQ(h.text(c.row, c.column, c.width),
                      std::string(c.shown) + std::string(static_cast<std::size_t>(c.width) - std::strlen(c.shown), ' '))
                << name;
            // kField and not kValue shows that the field is still being edited.
            EXPECT_EQ(h.attr(c.row, c.column), kField) << name;

            Harness done;
            overtype(done);
            for (int i = 0; i < c.enters; ++i) done.keys(Key::Enter);
            done.run();
            EXPECT_EQ(done.file(kStudentsFile), record("Meier", "Max", "    7c")) << name;
            EXPECT_TRUE(cursor_at(done, 12, 16)) << name;  // the next new form
        }
    }
}

TEST(EnterStudents, F1InTheSurnameStartsTheFormAgain) {
    Harness h;
    enter(h).keys("Meier", Key::Enter, "Max", Key::Up, Key::F1).run();
    EXPECT_TRUE(cursor_at(h, 12, 16));
    // The surname edit had blanked row 21, so finding the hint there again shows that the form was
    // started afresh, although Meier is kept.
    EXPECT_EQ(h.text(21, 26, 30), "Mit »ESC« Editieren abbrechen.");
    EXPECT_EQ(h.text(12, 16, 6), "Meier ");  // the field starts from its value
}

TEST(EnterStudents, EscInTheSurnameWritesNothing) {
    Harness h;
    h.students({{"Alt", "Anna", "5a"}});
    // The form holds a value for each field when Up, Up leads from the class label back to the
    // surname; Esc there must still discard them all.
    enter(h).keys("Neu", Key::Enter, "Nils", Key::Enter, "6b", Key::Up, Key::Up, Key::Esc).run();
    EXPECT_EQ(h.file(kStudentsFile), record("Alt", "Anna", "    5a"));
    EXPECT_EQ(h.file(kCountersFile).substr(4), "   1   0   0");
}

TEST(EnterStudents, AnExistingAllocationIsNotedFirst) {
    Harness h;
    // The last 1 is the allocated project, which makes students() write 1 as the number of
    // allocations.
    h.students({{"Alt", "Anna", "5a", 1, 1, 1, 1}});
    enter(h).run();
    // Rows 11 to 17, columns 11 to 69, in the hint-window colours.
    EXPECT_TRUE(region_shows(h, 11, 11,
                             {
                                 "╔═══════════════════════ ACHTUNG! ════════════════════════╗",
                                 "║                                                         ║",
                                 "║  Es ist schon eine Zuteilung durchgeführt worden. Nach  ║",
                                 "║ Eingabe neuer Schülerdaten muß erneut zugeteilt werden, ║",
                                 "║    damit ALLE SCHÜLER berücksichtigt werden können.     ║",
                             }));
    EXPECT_TRUE(region_shows(h, 17, 11, {"╚═══════════════ Irgendeine Taste drücken. ═══════════════╝"}));
    EXPECT_EQ(h.attr(11, 11), 0x2F);
    EXPECT_EQ(h.attr(14, 13), 0x2F);
    Harness after;
    after.students({{"Alt", "Anna", "5a", 1, 1, 1, 1}});
    // Enter only closes the notice. If it also reached the form, it would leave the surname and
    // the cursor would stand at 14,19.
    enter(after).keys(Key::Enter).run();
    EXPECT_TRUE(cursor_at(after, 12, 16));
}

TEST(EnterStudents, ALetterTheCodePageLacksShowsAsItsTransliterationAtOnce) {
    Harness typing;
    enter(typing).keys("Ayş").run();
    EXPECT_EQ(typing.text(12, 16, 4), "Ays ");
    // Three letters move the cursor from column 16 to 19, so ş takes one column although it
    // arrives as two bytes.
    EXPECT_TRUE(cursor_at(typing, 12, 19));

    Harness h;
    enter(h).keys("Yılmaz", Key::Enter, "Ayşe", Key::Enter, "7c", Key::Enter).run();
    EXPECT_EQ(h.file(kStudentsFile), record("Yilmaz", "Ayse", "    7c"));
}
