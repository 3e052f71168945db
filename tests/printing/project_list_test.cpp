/*
 * Checks the project list byte for byte in its short and its full form, with page breaks, hint
 * text and the Esc key. print() sends the option keys through print_from_projekte(), which also
 * checks that the menu is back and that there is one job. The expected text is made of
 * list_start() once, a heading on each page, the project lines and kEnd. Without option keys the
 * full form prints; Key::Right first chooses the short one.
 */
#include <gtest/gtest.h>

#include "printing/printed_bytes.h"
#include "support/harness.h"

// Each list's tests spell its bytes with helpers of their own.
namespace project_list_test {

using namespace printed;
// The expected bytes' blanks, not the print text's, which makes code page 437 text.
using printed::blanks;

namespace {

std::vector<ProjectRow> projects(int count) {
    std::vector<ProjectRow> rows;
    // Each project gets its own number in topic and leader, so a line lost or repeated at a page
    // break shows. short_line() builds the same texts again and must be changed together with
    // this.
    for (int p = 1; p <= count; ++p) rows.push_back({"Thema " + std::to_string(p), "Leiter " + std::to_string(p)});
    return rows;
}

// Title window, the entry in "Projekte", the option keys and the prompts.
std::string print(Harness& h, std::vector<Key> option_keys, int sheets = 0) {
    // sheets is the number of next-sheet prompts to answer; it stays 0 on continuous paper.
    return print_from_projekte(h, "D", option_keys, sheets);
}

// Stands on the first page only. The title's 30 characters leave (80 - 30) / 2 = 25 blanks, and
// the date line ends in column 76.
std::string list_start() {
    return kHeader + kCrLf + kCrLf + kBoldOn + blanks(25) + "Liste der angebotenen Projekte" + kCrLf + kBoldOff +
           kCrLf + blanks(59) + "Stand: 05.03.1990" + kCrLf + kCrLf;
}

// Twelve characters per inch give 96 columns, the length of the rule. "Leiter" starts in column
// 57, as the leader does in short_line(): 1 + 3 + 1 + 50 + 1 = 56 columns come before it.
std::string short_heading() {
    return "\x1bM Laufende Nummer und Thema des Projekts" + blanks(17) + "Leiter" + kCrLf + std::string(96, '_') +
           kCrLf + kCrLf;
}

// "Leiter", "Klassen" and "Teilnehmer" start in columns 64, 108 and 121, where the fields of a
// full line begin. The rule ends with the heading in column 130.
std::string full_heading() {
    return "\x0f      Laufende Nummer und Thema des Projekts" + blanks(19) + "Leiter" + blanks(38) +
           "Klassen      Teilnehmer" + kCrLf + blanks(5) + std::string(125, '_') + kCrLf + kCrLf;
}

std::string short_line(int p) {
    return " " + right(p, 3) + " " + field("Thema " + std::to_string(p), 50) + " " +
           field("Leiter " + std::to_string(p), 40) + kCrLf;
}

// Both forms end with the same bytes, so the full form also sends "\x1bP" although its heading has
// no "\x1bM".
const std::string kEnd = "\x1bP\x12\x0c\r\n";

}  // namespace

TEST(ProjectList, TheShortForm) {
    Harness h;
    h.projects({{"Töpfern", "Frau Ähnlich", 7, 10, 8, 20}, {"Schach", "Herr Zug"}});
    std::string expected = list_start() + short_heading() + "   1 " + field("Töpfern", 50) + " " +
                           field("Frau Ähnlich", 40) + kCrLf + "   2 " + field("Schach", 50) + " " +
                           field("Herr Zug", 40) + kCrLf + kEnd;
    EXPECT_EQ(print(h, {Key::Right}), expected);
}

TEST(ProjectList, TheFullFormWithItsParticipantRange) {
    Harness h;
    // The second project has a minimum of 0, which prints as 1, and a maximum that fills all three
    // digits.
    h.projects({{"Töpfern", "Frau Ähnlich", 7, 10, 8, 20}, {"Schach", "Herr Zug", 5, 13, 0, 120}});
    std::string expected = list_start() + full_heading() + blanks(5) + "  1 " + field("Töpfern", 50) + blanks(4) +
                           field("Frau Ähnlich", 40) + blanks(4) + " 7 - 10" + blanks(6) + "  8 -  20" + kCrLf +
                           blanks(5) + "  2 " + field("Schach", 50) + blanks(4) + field("Herr Zug", 40) + blanks(4) +
                           " 5 - 13" + blanks(6) + "  1 - 120" + kCrLf + kEnd;
    EXPECT_EQ(print(h, {}), expected);
}

TEST(ProjectList, ABlankMinimumShowsAsOne) {
    Harness h;
    h.projects({{"Schach", "Herr Zug"}});
    std::string record = h.project_record(1);
    // Blanks the three bytes of the minimum in the finished record, since a ProjectRow holds a
    // number there. The replacement has the same length, so the fields behind it stay in place.
    record.replace(94, 3, "   ");
    h.write_file("A:\\DATEN\\PROJEKTE.DAT", record);
    std::string job = print(h, {});
    EXPECT_NE(job.find(" 5 - 13" + blanks(6) + "  1 -  20\r\n"), std::string::npos);
}

TEST(ProjectList, PagesOfFiftyThenFiftyTwo) {
    struct Case {
        const char* name;
        int projects;
        std::vector<Key> options;
        int sheets;
        std::string expected;
    };
    // Both ends are included, so short_lines(51, 51) is a single line.
    auto short_lines = [](int from, int to) {
        std::string lines;
        for (int p = from; p <= to; ++p) lines += short_line(p);
        return lines;
    };
    // Page 1 holds 50 projects and later pages 52, so page 2 ends with project 102 and the 103rd
    // opens page 3. Each new page repeats the heading but not the title or the date.
    const Case cases[] = {
        {"fifty projects are one page",
         50,
         {Key::Right},
         0,
         list_start() + short_heading() + short_lines(1, 50) + kEnd},
        {"the 51st starts page 2 under the page number centred in 96",
         51,
         {Key::Right},
         0,
         list_start() + short_heading() + short_lines(1, 50) + "\x0c\r\n" + kPage2Of96 + kCrLf + kCrLf +
             short_heading() + short_lines(51, 51) + kEnd},
        {"single sheets: the next-sheet prompt and no other change",
         51,
         {Key::Right, Key::Down, Key::Down, Key::Right},
         1,
         list_start() + short_heading() + short_lines(1, 50) + "\x0c\r\n" + kPage2Of96 + kCrLf + kCrLf +
             short_heading() + short_lines(51, 51) + kEnd},
        {"page 3 after 102",
         103,
         {Key::Right},
         0,
         list_start() + short_heading() + short_lines(1, 50) + "\x0c\r\n" + kPage2Of96 + kCrLf + kCrLf +
             short_heading() + short_lines(51, 102) + "\x0c\r\n" + kPage3Of96 + kCrLf + kCrLf + short_heading() +
             short_lines(103, 103) + kEnd},
    };
    for (const Case& c : cases) {
        Harness h;
        h.projects(projects(c.projects));
        EXPECT_EQ(print(h, c.options, c.sheets), c.expected) << c.name;
    }
    // The full form centres the page number in 122 columns: 58.5 blanks, rounded to the even 58.
    Harness h;
    h.projects(projects(51));
    std::string job = print(h, {});
    // Looks only for the page break, because the rest of the full form is compared in a test of
    // its own.
    EXPECT_NE(job.find("\x0c\r\n" + blanks(58) + "- 2 -\r\n\r\n\r\n" + full_heading()), std::string::npos);
}

TEST(ProjectList, TheHintTextBlockFollowsTheDate) {
    Harness h;
    h.projects({{"Schach", "Herr Zug"}});
    // Two of the three lines are NUL bytes and must leave no trace: only "Projektwoche" prints,
    // with (80 - 12) / 2 + 1 = 35 blanks.
    std::string hint = field("Projektwoche", 76) + std::string(76 * 2, '\0');
    h.hint_text(hint);
    std::string job = print(h, {Key::Right, Key::Down, Key::Right});
    // Puts the real topic and leader into a built line: the topic starts at offset 5 and the
    // leader at 5 + 50 + 1 = 56. Both are padded to full width, so the line keeps its length.
    EXPECT_EQ(job, list_start() + blanks(35) + "Projektwoche" + kCrLf + kCrLf + short_heading() +
                       short_line(1).replace(5, 50, field("Schach", 50)).replace(56, 40, field("Herr Zug", 40)) + kEnd);
}

TEST(ProjectList, EscInTheOptionsPrintsNothing) {
    Harness h;
    h.projects({{"Schach", "Herr Zug"}});
    // print() would send more keys and expect one job, so the script is written out here.
    h.keys(Key::Enter, "D", Key::Right, Key::Esc).run();
    EXPECT_EQ(h.text(11, 24, 33), "    Eingeben von Projektdaten    ");
    EXPECT_TRUE(h.printer_jobs().empty());
}

}  // namespace project_list_test
