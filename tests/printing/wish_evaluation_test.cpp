/*
 * Checks the printed table that counts, for each project, how many students wish it first, second
 * or third. `print` opens the list through the shared `print_from_projekte`, and the expected
 * bytes are put together from `kStart`, `kHeading` and one `line` per project. Projects and
 * students must be in the Harness before `print` runs the program.
 */
#include <gtest/gtest.h>

#include "printing/printed_bytes.h"
#include "support/harness.h"

// Each list's tests spell its bytes with helpers of their own.
namespace wish_evaluation_test {

using namespace printed;
// The expected bytes' blanks, not the print text's, which makes code page 437 text.
using printed::blanks;

namespace {

// Title window, the entry in "Projekte", the option keys and the prompts.
std::string print(Harness& h, std::vector<Key> option_keys, int sheets = 0) {
    return print_from_projekte(h, "W", option_keys, sheets);
}

// Bold ends before the line break here, and the order counts because the job is compared byte for
// byte. This title stands on the first page alone, while `kHeading` comes again on page 2.
const std::string kStart = kHeader + kCrLf + kCrLf + kBoldOn + blanks(10) +
                           cp_bytes("Liste der Wünsche ohne Berücksichtigung von Teilnehmergrenzen") + kBoldOff +
                           kCrLf + kCrLf + kCrLf;
const std::string kHeading = "  Laufende Nummer und Thema des Projekts" + blanks(15) + "EW    ZW    DW   Gesamt" +
                             kCrLf + " " + std::string(77, '_') + kCrLf + kCrLf;

std::string line(int p, const std::string& topic, int first, int second, int third) {
    // The total is the sum of the three ranks, so a test cannot state a total that differs from
    // its counts.
    return right(p, 4) + " " + field(topic, 50) + " " + right(first, 3) + blanks(3) + right(second, 3) + blanks(3) +
           right(third, 3) + blanks(4) + right(first + second + third, 4) + kCrLf;
}

std::vector<ProjectRow> projects(int count) {
    std::vector<ProjectRow> rows;
    for (int p = 1; p <= count; ++p) rows.push_back({"Thema " + std::to_string(p), "Leiter"});
    return rows;
}

}  // namespace

TEST(WishEvaluation, CountsEveryProjectOnceAtItsBetterRank) {
    Harness h;
    h.projects({{"Töpfern", "A"}, {"Schach", "B"}, {"Theater", "C"}, {"Kochen", "D"}, {"Segeln", "E"}});
    h.students({{"A", "a", "7a", 3, 3, 5},     // 3 first, 5 third
                {"B", "b", "7a", 1, 2, 1},     // 1 first, 2 second
                {"C", "c", "7a", 2, 2, 2},     // 2 first only
                {"D", "d", "7a", 0, 4, 4},     // no first wish: nothing
                {"E", "e", "7a", 1, 9, 4},     // 9 is no project: 1 first, 4 third
                {"F", "f", "7a", 4, -1, 3}});  // 4 first, 3 third
    // Project 1 is the first wish of B and E, and B's third wish for it is dropped, which gives 2,
    // 0, 0. Project 4 gets F's first and E's third wish but nothing from D, who has no first wish.
    // F's second wish of -1 is skipped without losing the third.
    std::string expected = kStart + kHeading + line(1, "Töpfern", 2, 0, 0) + line(2, "Schach", 1, 1, 0) +
                           line(3, "Theater", 1, 0, 1) + line(4, "Kochen", 1, 0, 1) + line(5, "Segeln", 0, 0, 1) +
                           kFormFeed;
    EXPECT_EQ(print(h, {}), expected);
}

TEST(WishEvaluation, PagesHintTextAndSingleSheets) {
    struct Case {
        const char* name;
        int projects;
        std::vector<Key> options;
        int sheets;
        bool hint;
    };
    // The single-sheets case expects the same form feed at the page break as continuous paper and
    // differs by one more key for the prompt.
    const Case cases[] = {
        {"fifty projects, one page", 50, {}, 0, false},
        {"fifty-one, two pages", 51, {}, 0, false},
        {"single sheets", 51, {Key::Down, Key::Right}, 1, false},
        {"with the hint text", 1, {Key::Right}, 0, true},
    };
    for (const Case& c : cases) {
        Harness h;
        h.projects(projects(c.projects));
        h.students({{"A", "a", "7a", 1, 2, 3}});
        if (c.hint) h.hint_text(field("Projektwoche", 76));
        std::string expected = kStart;
        if (c.hint) expected += blanks(35) + "Projektwoche" + kCrLf + kCrLf + kCrLf;
        expected += kHeading;
        for (int p = 1; p <= c.projects; ++p) {
            // The one student wishes projects 1, 2 and 3, so the comparisons put a 1 into a
            // different column of those three lines. With one project, wishes 2 and 3 name no
            // project.
            expected += line(p, "Thema " + std::to_string(p), p == 1, p == 2, p == 3);
            // The break after project 50 is the one break spelled out, so a case long enough for a
            // third page would need another.
            if (p == 50 && c.projects > 50) expected += kFormFeed + kCrLf + kPage2 + kCrLf + kCrLf + kHeading;
        }
        expected += kFormFeed;
        EXPECT_EQ(print(h, c.options, c.sheets), expected) << c.name;
    }
}

TEST(WishEvaluation, EscInTheOptionsPrintsNothing) {
    Harness h;
    h.projects(projects(1));
    h.students({{"A", "a", "7a", 1, 0, 0}});
    // The keys are sent directly because `print_from_projekte` is meant for runs that print.
    h.keys(Key::Enter, "W", Key::Esc).run();
    EXPECT_EQ(h.text(11, 24, 33), "    Eingeben von Projektdaten    ");
    EXPECT_TRUE(h.printer_jobs().empty());
}

}  // namespace wish_evaluation_test
