/*
 * Checks the forms on which the students of a class enter their wishes, from the menu keys to the
 * printed bytes. `print` opens the wish list menu, plays a test's keys, leaves with "z" and
 * returns the printer jobs. The expected form is `first_page`, an `entry` per student, `next_page`
 * where a page is full, and `kTeacherHint` at the end. `one_class` and `one_class_entries` spell
 * the same names and must change together. Tests of windows and of cancelling send their keys
 * themselves and look at the screen, since the program is then stopped midway.
 */
#include <gtest/gtest.h>

#include "printing/printed_bytes.h"
#include "support/harness.h"
#include "support/menu_checks.h"

// Each list's tests spell its bytes with helpers of their own.
namespace wish_lists_test {

using namespace printed;
// The expected bytes' blanks, not the print text's, which makes code page 437 text.
using printed::blanks;

namespace {

// The menu is recognised by one entry at a fixed place, and the blanks around the text belong to
// the comparison.
bool wish_lists_menu_open(const Harness& h) {
    return h.text(11, 19, 43) == "   Listen für Alle Klassen/Kurse drucken   ";
}

std::vector<Key> typed(const char* utf8) {
    std::vector<Key> keys;
    // Turning the text into code page bytes first makes an umlaut one key instead of the two bytes
    // it has in UTF-8.
    for (char ch : cp_bytes(utf8)) keys.push_back(Key::character(ch));
    return keys;
}

// Title window, "DRuck Wahllisten", then the keys; "z" goes back to the
// Schüler menu at the end.
std::vector<std::string> print(Harness& h, const std::vector<Key>& keys) {
    h.header_line("Schule");
    h.keys(Key::Enter, Key::Right, "R");
    for (const Key& key : keys) h.keys(key);
    // "z" works as the way back if `keys` end in the wish list menu, so a test that leaves a
    // prompt open fails the check below. The number of jobs is left to the caller.
    h.keys("z").run();
    EXPECT_TRUE(is_open(h, Menu::Schueler)) << h.dump();
    return h.printer_jobs();
}

// "A", the options, Enter, and the continuous-paper notice and prompt.
std::vector<Key> all_classes(std::vector<Key> options = {}) {
    std::vector<Key> keys = {Key::character('A')};
    keys.insert(keys.end(), options.begin(), options.end());
    keys.insert(keys.end(), {Key::Enter, Key::Enter, Key::Enter});
    return keys;
}

// The literal is split because a hex escape takes in every hex digit that follows, and the "A"
// would become part of "\x1b".
const std::string kSpacing7 = std::string(
                                  "\x1b"
                                  "A\x07",
                                  3) +
                              kCrLf;
// "4" and "5" are hex digits too, so they also need literals of their own after the escape byte.
// The rule of 72 characters behind 6 blanks ends in column 78, as do the rules under the entries.
const std::string kSingleColumns = kCrLf + kCrLf + kCrLf + blanks(10) +
                                   "\x1b"
                                   "4" +
                                   cp_bytes("Name des Schülers              I     II    III        Bemerkungen") +
                                   kCrLf +
                                   "\x1b"
                                   "5" +
                                   kCrLf + blanks(6) + std::string(72, '\xCD') + kCrLf + kCrLf;

// `count` is the size of the whole class, not of the page. The date after "Stand:" is fixed text,
// so these tests depend on the Harness running on that day.
std::string first_page(const std::string& cls, int count, const std::string& columns = kSingleColumns) {
    std::string title = cp_bytes("Wahlliste für Klasse/Kurs ") + cls;
    // Centred from column (80 - length) / 2 + 1: 27 blanks for 28 characters, 26.5 to the even 26 for 29.
    int margin = cls.size() == 2 ? 27 : 26;
    return kSpacing7 + kHeader + kCrLf + kCrLf + kBoldOn + blanks(margin) + title + kBoldOff + kCrLf + kCrLf + kCrLf +
           blanks(10) + field("Erfaßt sind " + std::to_string(count) + " Schüler.", 48) + "Stand: 05.03.1990" + kCrLf +
           columns;
}

// On single sheets the form feed is missing, but the line spacing is set again in both cases. The
// column heading is the one for a single column, so this does not fit a form with two columns.
std::string next_page(const std::string& cls, int page, bool single_sheets = false) {
    return (single_sheets ? "" : kFormFeed) + kSpacing7 + kBoldOn + blanks(6) +
           field("Wahlliste von Klasse/Kurs " + cls, 64) + "Seite " + std::to_string(page) + kCrLf + kBoldOff + kCrLf +
           kCrLf + kCrLf + kCrLf + kSingleColumns;
}

// The number is the place within the class and starts at 1 on each form. With two columns the line
// has 6 + 3 + 1 + 29 + 39 = 78 characters.
std::string entry(int e, const std::string& name, bool two_columns = false) {
    return blanks(6) + right(e, 3) + " " + field(name, 29) +
           (two_columns ? "|     |     |      \xBA      |     |     |" : "|     |     |     |") + kCrLf + blanks(6) +
           std::string(72, '\xC4') + kCrLf;
}

// The explicit length of 3 is needed where the last byte is zero, because a plain literal would
// end before it. The form feed at the end belongs to this block: a form printed without the hint
// has none.
const std::string kTeacherHint =
    kCrLf +
    std::string(
        "\x1b"
        "A\x0a",
        3) +
    kCrLf + blanks(6) + "\x1b-\x01" + cp_bytes("Hinweis für den Klassen-/Kursleiter") + std::string("\x1b-\x00", 3) +
    ":" + kCrLf + blanks(6) + cp_bytes("Bitte achten Sie darauf, daß ") + kBoldOn +
    cp_bytes("jeder Schüler drei verschiedene") + kBoldOff + " Projekte" + kCrLf + blanks(6) +
    cp_bytes("auswählt,  damit die Organisation der Projektwoche  nicht unnötig er-") + kCrLf + blanks(6) +
    cp_bytes("schwert wird.  Erinnern Sie die Schüler daran,  daß sie nur  Projekte") + kCrLf + blanks(6) +
    cp_bytes("wählen dürfen, die ") + kBoldOn + cp_bytes("für ihre Klassenstufe ausgeschrieben") + kBoldOff + " sind." +
    kCrLf + blanks(6) + "Markieren Sie eventuelle " + kBoldOn + "Schreibfehler in Namen" + kBoldOff +
    " auf diesem Bogen." + kCrLf + kFormFeed;

// The two letters make the order by surname equal to the order by number: student 1 is "NAa", 26
// is "NAz" and 27 is "NBa". Plain numbers would not do, since "N10" sorts before "N2". The scheme
// has room for 26 * 26 = 676 students.
std::vector<StudentRow> one_class(int count, const std::string& cls = "7a") {
    std::vector<StudentRow> rows;
    for (int s = 1; s <= count; ++s)
        rows.push_back({"N" + std::string(1, static_cast<char>('A' + (s - 1) / 26)) +
                            std::string(1, static_cast<char>('a' + (s - 1) % 26)),
                        "V", cls});
    return rows;
}

// The numbers continue from page to page, so the second page of a form starts with `from` at 33
// and not at 1.
std::string one_class_entries(int from, int to) {
    std::string lines;
    for (int s = from; s <= to; ++s)
        lines += entry(s, "V N" + std::string(1, static_cast<char>('A' + (s - 1) / 26)) +
                              std::string(1, static_cast<char>('a' + (s - 1) % 26)));
    return lines;
}

}  // namespace

TEST(WishLists, EveryClassOnceInClassOrderAfterTheSort) {
    Harness h;
    h.students({{"Zorn", "Karl", "10a"}, {"Müller", "Änne", "7a"}, {"Adam", "Bea", "10a"}, {"Kurz", "Lu", "7a"}});
    std::vector<std::string> jobs = print(h, all_classes());
    ASSERT_EQ(jobs.size(), 1u);
    // Right-aligned labels sort 7a before 10a; in a class by surname.
    EXPECT_EQ(jobs[0], first_page("7a", 2) + entry(1, "Lu Kurz") + entry(2, "Änne Müller") + kTeacherHint +
                           first_page("10a", 2) + entry(1, "Bea Adam") + entry(2, "Karl Zorn") + kTeacherHint);
    // Printing also leaves the sorted order in the sort file, as record numbers in four characters
    // each: record 4 is the first of class 7a and record 1 the last of 10a.
    EXPECT_EQ(h.file("A:\\DATEN\\SCHUELER.SRT"), "   4   2   3   1");
}

TEST(WishLists, ThePaperNoticeBeforeContinuousPaper) {
    Harness h;
    h.students(one_class(1));
    // The keys end with the Enter that leaves the options, so the notice is still waiting when its
    // text is read.
    h.keys(Key::Enter, Key::Right, "R", "A", Key::Enter).run();
    EXPECT_EQ(h.text(12, 8, 1), "╔");
    EXPECT_EQ(h.text(13, 10, 61), "Um den korrekten Transport des Endlospapiers sicherzustellen,");
    EXPECT_EQ(h.text(14, 10, 61), "schalten Sie Ihren Drucker bitte an dieser Stelle einmal aus ");
    EXPECT_EQ(h.text(15, 10, 61), "und wieder an, damit alle Formatierungscodes gelöscht werden.");
    EXPECT_EQ(h.text(16, 27, 27), " Irgendeine Taste drücken. ");
    h.keys(Key::Enter);
}

TEST(WishLists, FormsAndTheirOptions) {
    struct Case {
        const char* name;
        std::vector<StudentRow> rows;
        std::vector<Key> keys;
        std::string expected;
    };
    // The first option asks for two headings once the dialog is left with Enter. Down moves from
    // the first heading to the second, and the last three Enters answer the headings, the notice
    // and the printer prompt.
    std::vector<Key> two_columns = {Key::character('A'), Key::Right, Key::Enter};
    for (const Key& key : typed("Runde 1")) two_columns.push_back(key);
    two_columns.push_back(Key::Down);
    for (const Key& key : typed("Zweite Runde")) two_columns.push_back(key);
    two_columns.insert(two_columns.end(), {Key::Enter, Key::Enter, Key::Enter});
    // Each heading is centred in 15 characters, and an odd blank goes to the left: "Runde 1" has 4
    // on both sides, "Zweite Runde" has 2 before it and 1 after it.
    const std::string two_column_part =
        kCrLf + kCrLf + blanks(41) + "    Runde 1    " + blanks(6) + "  Zweite Runde " + kCrLf + kCrLf + blanks(10) +
        "\x1b"
        "4" +
        cp_bytes("Name des Schülers              I     II    III     I     II    III") + kCrLf +
        "\x1b"
        "5" +
        kCrLf + blanks(6) + std::string(72, '\xCD') + kCrLf + kCrLf;
    // The option keys count from the first row of the dialog: surname first is the second option,
    // the teacher hint the third, where Right switches it off, and the hint text the fourth. The
    // long name is cut to 29 characters, 8 for "Vorname " and 21 of the surname.
    const Case cases[] = {
        {"surname first, no teacher hint: no form feed between the forms",
         {{"Müller", "Änne", "7a"}, {"Zorn", "Karl", "8b"}},
         all_classes({Key::Down, Key::Right, Key::Down, Key::Right}),
         first_page("7a", 1) + entry(1, "Müller, Änne") + first_page("8b", 1) + entry(1, "Zorn, Karl")},
        {"a name of 29 or more characters fills its column exactly",
         {{"Abcdefghijklmnopqrstuvwxyz", "Vorname", "7a"}},
         all_classes(),
         first_page("7a", 1) + entry(1, "Vorname Abcdefghijklmnopqrstu") + kTeacherHint},
        {"two columns under the typed headings",
         {{"Kurz", "Lu", "7a"}},
         two_columns,
         first_page("7a", 1, two_column_part) + entry(1, "Lu Kurz", true) + kTeacherHint},
        {"the hint text block on the first page",
         {{"Kurz", "Lu", "7a"}},
         all_classes({Key::Down, Key::Down, Key::Down, Key::Right}),
         ""},
    };
    for (const Case& c : cases) {
        Harness h;
        h.students(c.rows);
        std::string expected = c.expected;
        if (expected.empty()) {  // the hint text case
            h.hint_text(field("Projektwoche", 76));
            expected = first_page("7a", 1) + entry(1, "Lu Kurz") + kTeacherHint;
            // `first_page` has no place for the hint text, so the block is inserted behind the
            // title. `find` stops at the first match, which is the title's end, as the teacher
            // hint with its own bold text comes later.
            std::string title_end = kBoldOff + kCrLf + kCrLf + kCrLf;
            expected.insert(expected.find(title_end) + title_end.size(),
                            blanks(35) + "Projektwoche" + kCrLf + kCrLf + kCrLf);
        }
        std::vector<std::string> jobs = print(h, c.keys);
        ASSERT_EQ(jobs.size(), 1u) << c.name;
        EXPECT_EQ(jobs[0], expected) << c.name;
        if (c.keys == two_columns) {  // the entry line fits the 80 columns of the sheet
            std::string line = "        1 Lu Kurz" + blanks(22) + "|     |     |      \xBA      |     |     |\r\n";
            EXPECT_EQ(line.size(), 78u + 2);
            EXPECT_NE(jobs[0].find(line), std::string::npos);
        }
    }
}

TEST(WishLists, ThirtyTwoOnTheFirstPageThenThirtyOne) {
    struct Case {
        int students;
        bool single_sheets;
    };
    // The 64 students fill a page of 32 and one of 31 and leave one for page 3. Counts of 32 and
    // 33 lie on both sides of the first break.
    for (const Case& c : {Case{32, false}, Case{33, false}, Case{64, false}, Case{33, true}}) {
        Harness h;
        h.students(one_class(c.students));
        std::vector<Key> keys = {Key::character('A')};
        int sheets = 1;  // before the form
        if (c.single_sheets) {
            // Up from the first option reaches the one for single sheets. The paper notice does
            // not come then, so its Enter is left out, but page 2 has a prompt of its own.
            keys.insert(keys.end(), {Key::Up, Key::Right, Key::Enter});
            sheets += c.students > 32 ? 1 : 0;
        } else {
            keys.insert(keys.end(), {Key::Enter, Key::Enter});  // the notice; then the prompt below
        }
        for (int i = 0; i < sheets; ++i) keys.push_back(Key::Enter);
        std::string expected = first_page("7a", c.students) + one_class_entries(1, std::min(c.students, 32));
        if (c.students > 32)
            expected += next_page("7a", 2, c.single_sheets) + one_class_entries(33, std::min(c.students, 63));
        // Page 3 is expected with a form feed, because the one single-sheet case ends on page 2.
        if (c.students > 63) expected += next_page("7a", 3) + one_class_entries(64, c.students);
        std::vector<std::string> jobs = print(h, keys);
        ASSERT_EQ(jobs.size(), 1u) << c.students;
        EXPECT_EQ(jobs[0], expected + kTeacherHint) << c.students;
    }
}

TEST(WishLists, OneClassTypedWithOrWithoutLeadingBlanks) {
    for (const char* cls : {"7a", " 7a", "  7a"}) {
        Harness h;
        // "17a" contains "7a" and must still not be chosen, which rules out a search for part of
        // the label. The blanks typed before the class do not show in the title either.
        h.students({{"Zorn", "Karl", "10a"}, {"Müller", "Änne", "7a"}, {"Kurz", "Lu", "17a"}});
        std::vector<Key> keys = {Key::character('E')};
        for (const Key& key : typed(cls)) keys.push_back(key);
        // The four Enters leave the class entry, the options, the notice and the printer prompt.
        keys.insert(keys.end(), {Key::Enter, Key::Enter, Key::Enter, Key::Enter});
        std::vector<std::string> jobs = print(h, keys);
        ASSERT_EQ(jobs.size(), 1u) << cls;
        EXPECT_EQ(jobs[0], first_page("7a", 1) + entry(1, "Änne Müller") + kTeacherHint) << cls;
    }
}

TEST(WishLists, TheClassPromptAndAClassWithoutStudents) {
    Harness h;
    h.students({{"Müller", "Änne", "7a"}});
    h.keys(Key::Enter, Key::Right, "R", "E", Key::Enter).run();  // an empty entry is asked again
    EXPECT_EQ(h.text(7, 32, 18), "WAHLLISTEN DRUCKEN");
    EXPECT_EQ(h.text(21, 25, 30), "Mit »ESC« zum Wahllisten-Menü.");
    EXPECT_EQ(h.text(12, 29, 12), "Klasse/Kurs:");

    Harness none;
    none.students({{"Müller", "Änne", "7a"}});
    none.keys(Key::Enter, Key::Right, "R", "E", "7b", Key::Enter).run();
    EXPECT_EQ(none.text(13, 11, 60), "Es wurden keine Schüler für das Suchkriterium »7b« gefunden.");
    EXPECT_EQ(none.text(11, 36, 9), " Problem ");
    EXPECT_EQ(none.text(15, 28, 25), "Irgendeine Taste drücken.");
    EXPECT_TRUE(none.printer_jobs().empty());

    // The three ways back are Esc at the class prompt, Esc in the options after a class that
    // exists, and a key at the message for a class without students. Each must lead to the wish
    // list menu and not to the one above it.
    for (std::vector<Key> keys :
         {std::vector<Key>{Key::character('E'), Key::Esc},
          std::vector<Key>{Key::character('E'), Key::character('7'), Key::character('a'), Key::Enter, Key::Esc},
          std::vector<Key>{Key::character('E'), Key::character('7'), Key::character('b'), Key::Enter, Key::Enter}}) {
        Harness back;
        back.students({{"Müller", "Änne", "7a"}});
        back.keys(Key::Enter, Key::Right, "R");
        for (const Key& key : keys) back.keys(key);
        back.run();
        EXPECT_TRUE(wish_lists_menu_open(back));
        EXPECT_TRUE(back.printer_jobs().empty());
    }
}

TEST(WishLists, ASchoolOfMoreStudentsThanTheMenuSortHoldsGetsItsFormsInClassOrder) {
    // 40 classes of 30, stored in an order that is no class order.
    std::vector<std::string> classes;
    // Five grades with eight letters each give the 40 classes, already in the order in which the
    // forms are expected.
    for (char grade = '5'; grade <= '9'; ++grade)
        for (char letter = 'a'; letter <= 'h'; ++letter) classes.push_back({grade, letter});
    std::vector<StudentRow> rows;
    for (const std::string& cls : classes)
        for (const StudentRow& row : one_class(30, cls)) rows.push_back(row);
    std::vector<StudentRow> stored(rows.size());
    // Because 7 and 1200 share no factor, the step reaches each record once and no student is
    // overwritten or left empty. Row 0 goes to index 3 and row 1 to index 10, which are records 4
    // and 11.
    for (std::size_t i = 0; i < rows.size(); ++i) stored[(i * 7 + 3) % rows.size()] = rows[i];  // 7 is prime to 1200
    Harness h;
    h.students(stored);
    std::vector<std::string> jobs = print(h, all_classes());
    ASSERT_EQ(jobs.size(), 1u);
    std::string expected;
    // 30 students fit on the first page of 32, so no form here has a second page.
    for (const std::string& cls : classes) expected += first_page(cls, 30) + one_class_entries(1, 30) + kTeacherHint;
    EXPECT_EQ(jobs[0], expected);
    std::string order = h.file("A:\\DATEN\\SCHUELER.SRT");
    // Four characters for each of the 1200 students: the sort file holds the whole school.
    ASSERT_EQ(order.size(), 4u * 1200);
    // Place 1 and 2: the students of 5a "NAa" and "NAb", stored at records 4 and 11.
    EXPECT_EQ(order.substr(0, 8), right(4, 4) + right(11, 4));
}

TEST(WishLists, OneBusyWindowPerFormAndEscInTheColumnHeadings) {
    // Single sheets: the prompt before page 2 stands over the form's one busy window ...
    Harness page;
    page.students(one_class(33));
    // The last Enter answers the prompt for the first sheet, and the program then runs on until it
    // waits for the second. A depth of 2 is the prompt and the busy window below it.
    page.keys(Key::Enter, Key::Right, "R", "A", Key::Up, Key::Right, Key::Enter, Key::Enter).run();
    EXPECT_EQ(page.text(13, 17, 47), "Papier einlegen, dann irgendeine Taste drücken.");
    EXPECT_EQ(page.machine().windows.depth(), 2u);
    // ... and the prompt before the next class's form over none.
    Harness form;
    form.students({{"A", "a", "7a"}, {"B", "b", "8a"}});
    // With one student per class, the next prompt belongs to the form of 8a. A depth of 1 shows
    // that the busy window of the first form was closed before it.
    form.keys(Key::Enter, Key::Right, "R", "A", Key::Up, Key::Right, Key::Enter, Key::Enter).run();
    EXPECT_EQ(form.text(13, 17, 47), "Papier einlegen, dann irgendeine Taste drücken.");
    EXPECT_EQ(form.machine().windows.depth(), 1u);
    // The forms of all classes go into one job, which already exists while the second form waits
    // for its sheet.
    ASSERT_EQ(form.printer_jobs().size(), 1u);

    Harness esc;
    esc.students(one_class(1));
    // Esc comes in the second heading after the first was filled in, and it drops the whole print
    // instead of going back to the options.
    esc.keys(Key::Enter, Key::Right, "R", "A", Key::Right, Key::Enter, "Runde", Key::Down, Key::Esc).run();
    EXPECT_TRUE(wish_lists_menu_open(esc));
    EXPECT_TRUE(esc.printer_jobs().empty());
}

}  // namespace wish_lists_test
