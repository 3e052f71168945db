/*
 * Checks the printed student list byte for byte by driving the whole program with key presses. A
 * test gives a Harness its student records, `print` walks through the menus and returns the
 * printer job, and the bytes are compared with text built from `heading`, `default_line` and
 * `default_lines`. `students` and `default_lines` follow the same rule for names and classes, so
 * the two must change together. The records have to be in place before `print`, because that call
 * runs the program. Two later tests also read the screen and the PDF made from the job.
 */
#include <gtest/gtest.h>

#include "printing/printed_bytes.h"
#include "support/harness.h"
#include "support/menu_checks.h"
#include "support/pdf_reading.h"

// Each list's tests spell its bytes with helpers of their own.
namespace student_list_test {

using namespace printed;
// The expected bytes' blanks, not the print text's, which makes code page 437 text.
using printed::blanks;

namespace {

// Keys that toggle the given options (ascending) in the option dialog.
std::vector<Key> toggle(std::vector<int> options) {
    // `at` is the row the cursor stands on and it never moves up, which is why the options must
    // ascend: {1, 2, 6} gives Right, Down, Right, four times Down, Right. A smaller number after a
    // larger one would toggle the larger row a second time.
    std::vector<Key> keys;
    int at = 1;
    for (int option : options) {
        for (; at < option; ++at) keys.push_back(Key::Down);
        keys.push_back(Key::Right);
    }
    return keys;
}

// Title window, "Druck Schülerliste", the notice, the option keys, Enter,
// the printer prompt and one key for every next-sheet prompt.
std::string print(Harness& h, std::vector<Key> option_keys, int sheets = 0) {
    h.header_line("Schule");
    h.keys(Key::Enter, Key::Right, "D", Key::Enter);
    for (const Key& key : option_keys) h.keys(key);
    h.keys(Key::Enter, Key::Enter);
    for (int i = 0; i < sheets; ++i) h.keys(Key::Enter);
    h.run();
    EXPECT_TRUE(is_open(h, Menu::Schueler));
    EXPECT_EQ(h.printer_jobs().size(), 1u);
    // A failed EXPECT lets the helper go on, so a run without a job returns an empty string here
    // instead of reading a first job that does not exist.
    return h.printer_jobs().empty() ? "" : h.printer_jobs()[0];
}

// The two margins do not come from one formula: 34 blanks before 12 characters is (80 - 12) / 2,
// but 28 before 26 characters is one more than (80 - 26) / 2.
std::string title(bool allocations) {
    return kHeader + kCrLf + kCrLf + kBoldOn +
           (allocations ? blanks(28) + cp_bytes("Schülerliste mit Zuteilung") : blanks(34) + cp_bytes("Schülerliste")) +
           kCrLf + kBoldOff + kCrLf + kCrLf;
}

// The heading with the column heading centred by a margin rounded down:
// 10 blanks before the 60 columns of the default line.
std::string heading(const std::string& columns, bool allocations = false, int margin = 10) {
    // The underline takes its length from the byte count, so `columns` must hold one byte per
    // printed character. The margin has to be passed for other widths: 70 columns with the
    // allocations need 5, and 58 without numbers and classes need 11.
    return title(allocations) + blanks(margin) + columns + kCrLf + blanks(margin) + std::string(columns.size(), '_') +
           kCrLf + kCrLf;
}

const std::string kDefaultColumns = " Nr. Name" + blanks(40) + "Klasse/Kurs";  // 60: margin 10

// A line with the default options: number, first name first, class.
std::string default_line(int place, const std::string& name, const std::string& class_field) {
    // The parts fill the 60 columns of the heading: 3 for the number, 2 blanks, 49 for the name
    // and 6 for the class. Bold is switched off at the end even when the line never switched it
    // on.
    return blanks(10) + right(place, 3) + "  " + field(name, 49) + class_field + kBoldOff + kCrLf;
}

std::vector<StudentRow> students(int count, int per_class = 1000) {
    std::vector<StudentRow> rows;
    // With 1000 per class, the first 1000 students are all in 5a. With 30, student 30 is still in
    // 5a and student 31 is in 6a, because (31 - 1) / 30 is 1.
    for (int s = 1; s <= count; ++s)
        rows.push_back({"Name" + std::to_string(s), "Vor", std::to_string(5 + (s - 1) / per_class) + "a"});
    return rows;
}

std::string default_lines(int from, int to, int per_class = 1000) {
    std::string lines;
    // `s` is the printed number as well as the one in the name, so the numbering runs on across a
    // class change.
    for (int s = from; s <= to; ++s)
        lines += default_line(s, "Vor Name" + std::to_string(s), right(5 + (s - 1) / per_class, 5) + "a");
    return lines;
}

}  // namespace

TEST(StudentList, TheOptionsThatChangeTheColumns) {
    struct Case {
        const char* name;
        std::vector<int> toggled;
        std::string expected;
    };
    // The first student has no wishes but the allocation 3, the second has no allocation and so
    // prints three blanks there. "MSS 11" fills the six places of the class field, in which "7a"
    // is set to the right.
    const std::vector<StudentRow> rows = {{"Müller", "Änne", "7a", 0, 0, 0, 3}, {"Zorn", "Karl", "MSS 11"}};
    // Without the class column the name is not padded to 49, so the allocation stands six blanks
    // behind the end of the name and does not line up between rows. Bold for an unplaced student
    // starts after the margin and before the number.
    const Case cases[] = {
        {"the defaults",
         {},
         heading(kDefaultColumns) + default_line(1, "Änne Müller", "    7a") + default_line(2, "Karl Zorn", "MSS 11")},
        {"surname first",
         {3},
         heading(kDefaultColumns) + default_line(1, "Müller, Änne", "    7a") +
             default_line(2, "Zorn, Karl", "MSS 11")},
        {"no numbers, no classes, the allocation column",
         {1, 2, 6},
         heading("Name" + blanks(44) + "   Projekt", true, 11) + blanks(11) + cp_bytes("Änne Müller") + blanks(6) +
             "  3" + kBoldOff + kCrLf + blanks(11) + "Karl Zorn" + blanks(6) + "   " + kBoldOff + kCrLf},
        {"the unplaced in bold, with numbers, classes and allocations",
         {5, 6},
         heading(kDefaultColumns + "   Projekt", true, 5) + blanks(5) + "  1  " + field("Änne Müller", 49) + "    7a" +
             blanks(6) + "  3" + kBoldOff + kCrLf + blanks(5) + kBoldOn + "  2  " + field("Karl Zorn", 49) + "MSS 11" +
             blanks(6) + "   " + kBoldOff + kCrLf},
    };
    for (const Case& c : cases) {
        // `print` expects exactly one job, so each case needs a Harness of its own.
        Harness h;
        h.students(rows);
        EXPECT_EQ(print(h, toggle(c.toggled)), c.expected + kFormFeed) << c.name;
    }
}

TEST(StudentList, PagesOfFiftyThenFiftyTwoAndANewPagePerClass) {
    struct Case {
        const char* name;
        int students;
        int per_class;
        std::vector<int> toggled;
        int sheets;
        std::string expected;
    };
    // A regular page break brings the page number but neither title nor column heading. A page
    // begun by a class change is the reverse: the whole heading and no page number.
    const std::string next_page_2 = kCrLf + kPage2 + kCrLf + kCrLf + kCrLf;
    const std::string next_page_3 = kCrLf + kPage3 + kCrLf + kCrLf + kCrLf;
    // 103 students split into 50, 52 and 1, hence two prompts on single sheets. With 53 students
    // in classes of 30, the class change comes after 30 and the regular break still after 50,
    // although the second page then holds just 20.
    const Case cases[] = {
        {"fifty students, one page", 50, 1000, {}, 0, heading(kDefaultColumns) + default_lines(1, 50) + kFormFeed},
        {"the 51st on page 2 below its page number",
         51,
         1000,
         {},
         0,
         heading(kDefaultColumns) + default_lines(1, 50) + kFormFeed + next_page_2 + default_lines(51, 51) + kFormFeed},
        {"single sheets: a regular page break prints no form feed",
         103,
         1000,
         {8},
         2,
         heading(kDefaultColumns) + default_lines(1, 50) + next_page_2 + default_lines(51, 102) + next_page_3 +
             default_lines(103, 103) + kFormFeed},
        {"a new page per class; the regular breaks still count the whole list",
         53,
         30,
         {4},
         0,
         heading(kDefaultColumns) + default_lines(1, 30, 30) + kFormFeed + heading(kDefaultColumns) +
             default_lines(31, 50, 30) + kFormFeed + next_page_2 + default_lines(51, 53, 30) + kFormFeed},
        {"a class change on single sheets: a form feed and the prompt",
         3,
         2,
         {4, 8},
         1,
         heading(kDefaultColumns) + default_lines(1, 2, 2) + kFormFeed + heading(kDefaultColumns) +
             default_lines(3, 3, 2) + kFormFeed},
    };
    for (const Case& c : cases) {
        Harness h;
        h.students(students(c.students, c.per_class));
        EXPECT_EQ(print(h, toggle(c.toggled), c.sheets), c.expected) << c.name;
    }
}

TEST(StudentList, TheOrderOfTheLastSortAndAStaleOrder) {
    struct Case {
        const char* name;
        std::string order;  // SCHUELER.SRT
        std::vector<int> printed;
    };
    // The file has four characters per place with the record number set to the right. In "   0   3
    // 2" place 1 stands for record 1. In "   3   0   2" place 2 would stand for record 2, which
    // place 3 already names, so the whole order is dropped.
    const Case cases[] = {
        {"no sort file: record order", "", {1, 2, 3}},
        {"the stored order", "   3   1   2", {3, 1, 2}},
        {"a place that reads 0 is its own student", "   0   3   2", {1, 3, 2}},
        {"blank records too", "   2   1    ", {2, 1, 3}},
        {"a student twice: record order", "   1   1   2", {1, 2, 3}},
        {"a student beyond the count: record order", "   4   1   2", {1, 2, 3}},
        {"a place that reads 0 doubling a stored one: record order", "   3   0   2", {1, 2, 3}},
        {"a longer file from an earlier sort: its first places", "   2   3   1   4   5", {2, 3, 1}},
    };
    for (const Case& c : cases) {
        Harness h;
        h.students(students(3));
        // An empty `order` means that no file is written, not that an empty one exists.
        if (!c.order.empty()) h.write_file("A:\\DATEN\\SCHUELER.SRT", c.order);
        std::string expected = heading(kDefaultColumns);
        for (std::size_t place = 1; place <= c.printed.size(); ++place) {
            int s = c.printed[place - 1];
            expected += default_line(static_cast<int>(place), "Vor Name" + std::to_string(s), "    5a");
        }
        EXPECT_EQ(print(h, {}), expected + kFormFeed) << c.name;
    }
}

TEST(StudentList, TheNoticeAndTheHintText) {
    Harness h;
    h.students(students(1));
    // The keys stop at the notice, so its window is still on the screen when the text is read.
    h.keys(Key::Enter, Key::Right, "D").run();
    EXPECT_EQ(h.text(7, 29, 24), "DRUCK EINER SCHÜLERLISTE");
    EXPECT_EQ(h.text(10, 5, 1), "╔");
    EXPECT_EQ(h.text(11, 7, 67), "Der Ausdruck erfolgt in der Reihenfolge, in die die Schüler zuletzt");
    EXPECT_EQ(h.text(15, 7, 34), "Sie in der Druckformatierung fort.");
    EXPECT_EQ(h.text(16, 27, 26), " Irgendeine Taste - »ESC« ");

    // Esc is tried at the notice and, after Enter, in the option dialog.
    for (std::vector<Key> leave : {std::vector<Key>{Key::Esc}, std::vector<Key>{Key::Enter, Key::Esc}}) {
        Harness e;
        e.students(students(1));
        e.keys(Key::Enter, Key::Right, "D");
        for (const Key& key : leave) e.keys(key);
        e.run();
        EXPECT_TRUE(is_open(e, Menu::Schueler));
        EXPECT_TRUE(e.printer_jobs().empty());
    }

    Harness hint;
    hint.students(students(1));
    // The text is stored padded to 76 characters but prints without the trailing blanks.
    hint.hint_text(field("Projektwoche", 76));
    std::string columns = kDefaultColumns;
    EXPECT_EQ(print(hint, toggle({7})), title(false) + blanks(35) + "Projektwoche" + kCrLf + kCrLf + kCrLf +
                                            blanks(10) + columns + kCrLf + blanks(10) + std::string(60, '_') + kCrLf +
                                            kCrLf + default_lines(1, 1) + kFormFeed);
}

TEST(StudentList, ThePdfHasTheListsOwnSheetsOnContinuousPaperAndOnSingleSheets) {
    struct Case {
        const char* name;
        std::vector<int> toggled;
        int sheets;
    };
    // The single-sheet job has no form feed at its two regular breaks, so form feeds alone could
    // not give its PDF three pages.
    const Case cases[] = {{"continuous paper: its form feeds", {}, 0},
                          {"single sheets: the sheets put in at its prompts", {8}, 2}};
    for (const Case& c : cases) {
        Harness h;
        h.students(students(103));  // 50, 52 and 1 on three sheets
        print(h, toggle(c.toggled), c.sheets);
        std::vector<std::filesystem::path> jobs = h.machine().printer.jobs();
        ASSERT_EQ(jobs.size(), 1u) << c.name;
        std::filesystem::path pdf = jobs[0];
        pdf.replace_extension(".pdf");
        EXPECT_EQ(pdf_page_count(pdf), 3) << c.name;
        // Page 1 is left out because it begins with the title and carries no page number.
        for (int page : {2, 3}) {
            std::string text = pdf_layout_text(pdf, page);
            std::string first_line = text.substr(0, text.find('\n'));
            EXPECT_EQ(first_line.substr(first_line.find_first_not_of(' ')), "- " + std::to_string(page) + " -")
                << c.name;
        }
    }
}

}  // namespace student_list_test
