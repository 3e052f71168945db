/*
 * Plays scripted keys through the program and compares the allocation lists it prints byte for
 * byte with text built here. A harness gets its projects and students first, then its keys; when
 * the keys are used up, the test reads the printer jobs or the screen left standing. print() goes
 * into the lists menu and out again, while a test that looks at a dialog stops there and so uses a
 * harness of its own. Expected pages are put together from a start or head, a heading and one line
 * per project or member.
 */
#include <gtest/gtest.h>

#include <variant>

#include "printing/printed_bytes.h"
#include "support/harness.h"
#include "support/menu_checks.h"

// Each list's tests spell its bytes with helpers of their own.
namespace allocation_lists_test {

using namespace printed;
// The expected bytes' blanks, not the print text's, which makes code page 437 text.
using printed::blanks;

namespace {

// Compares the entry's whole 36-column field, blanks included, so the text in another place or
// width does not count as the menu.
bool lists_menu_open(const Harness& h) {
    return h.text(11, 23, 36) == "      ÜbersichtsListe drucken       ";
}
// Title window, "Zuteilungslisten Drucken", then the keys of the lists
// menu; "z" goes back to the Zuteilung menu at the end.
std::vector<std::string> print(Harness& h, const std::vector<std::variant<const char*, Key>>& keys) {
    // kHeader holds the bytes for exactly this name: 6 characters in 40 double-width columns leave
    // 34, so 17 blanks on the left.
    h.header_line("Schule");
    h.keys(Key::Enter, Key::Right, Key::Right, "D");
    for (const auto& key : keys) {
        if (const Key* k = std::get_if<Key>(&key))
            h.keys(*k);
        else
            h.keys(std::get<const char*>(key));
    }
    // The final "z" also checks the number of prompts: one prompt too many would take it as its
    // own key, and the Zuteilung menu would not be open afterwards.
    h.keys("z").run();
    EXPECT_TRUE(is_open(h, Menu::Zuteilung)) << h.dump();
    return h.printer_jobs();
}

// Kept apart from kOverviewStart because a second page repeats the heading without the title.
// Heading and rule both end in column 70: 11 + 38 + 11 + 10 and 10 + 60.
const std::string kOverviewHeading = blanks(11) + "Laufende Nummer und Thema des Projekts" + blanks(11) + "Teilnehmer" +
                                     kCrLf + blanks(10) + std::string(60, '_') + kCrLf + kCrLf;
// The title has 25 characters, counted after the change to code page 437, where Ü is one byte: 55
// of 80 columns are left, and 27.5 goes to the even 28.
const std::string kOverviewStart = kHeader + kCrLf + kCrLf + kBoldOn + blanks(28) +
                                   cp_bytes("Übersichtsliste Zuteilung") + kCrLf + kBoldOff + kCrLf + kCrLf;

// The number ends in column 13, the topic fills 15 to 64 and the count ends in column 70, under
// the end of the rule.
std::string overview_line(int p, const std::string& topic, int participants) {
    return right(p, 13) + " " + field(topic, 50) + "  " + right(participants, 4) + kCrLf;
}

// The head of a project's list: the project 'Schach' of Herr Zug, grades 7 to 10.
std::string project_head(int p, int participants) {
    // The underline-off string needs its length of 3, because as a plain literal it would end
    // before the NUL byte. "Schach" is centred with (80 - 6) / 2 = 37 blanks, and the participants
    // line ends in column 70: 10 + 45 + 4 + 11.
    return kCrLf + blanks(10) + "Projekt Nr. " + std::to_string(p) + " " + kCrLf + kCrLf + kCrLf + kBoldOn +
           blanks(37) + "Schach" + kCrLf + kBoldOff + kCrLf + kCrLf + blanks(10) + "\x1b-\x01" + "Leitung: Herr Zug" +
           kCrLf + std::string("\x1b-\x00", 3) + kCrLf + kCrLf + blanks(10) + field("Klassenstufen  7 - 10", 45) +
           right(participants, 4) + " Teilnehmer" + kCrLf + kCrLf + kCrLf + kCrLf;
}

// class_field must come already padded to six characters, such as "    7a" beside "MSS 11";
// nothing here aligns it.
std::string member_line(int m, const std::string& name, const std::string& class_field) {
    return blanks(10) + right(m, 4) + " " + field(name, 47) + class_field + kCrLf;
}

std::vector<ProjectRow> schach_projects(int count) {
    std::vector<ProjectRow> rows;
    // Topic, leader and grades must agree with the text fixed in project_head().
    for (int p = 1; p <= count; ++p) rows.push_back({"Schach", "Herr Zug", 7, 10});
    return rows;
}

}  // namespace

TEST(AllocationLists, TheMenu) {
    Harness h;
    h.projects(schach_projects(1));
    h.students({{"A", "a", "7a", 1, 0, 0, 1}});
    h.keys(Key::Enter, Key::Right, Key::Right, "D").run();
    EXPECT_EQ(h.text(9, 21, 1), "╓");
    EXPECT_EQ(h.text(9, 27, 26), " ZUTEILUNGSLISTEN DRUCKEN ");
    EXPECT_EQ(h.text(13, 23, 36), "  Listen für Alle Projekte drucken  ");
    EXPECT_EQ(h.text(15, 23, 36), "   Listen für Ein Projekt drucken   ");
    EXPECT_EQ(h.text(17, 23, 36), "     Zurück ins Zuteilungs-Menü     ");
    for (Key back : {Key::character('Z'), Key::Esc}) {
        Harness b;
        b.projects(schach_projects(1));
        b.students({{"A", "a", "7a", 1, 0, 0, 1}});
        b.keys(Key::Enter, Key::Right, Key::Right, "D", Key::Left, back).run();  // no switching to a neighbour
        EXPECT_TRUE(is_open(b, Menu::Zuteilung));
    }
}

TEST(AllocationLists, TheOverviewCountsTheStudentsFields) {
    Harness h;
    // The stored 9 in the first row must not reach the list: the expected count of 1 comes from
    // the students alone. Projects 1, 2 and 3 get 1, 2 and 0; the student without a project number
    // counts nowhere.
    h.projects({{"Töpfern", "A", 5, 13, 1, 20, 9}, {"Schach", "B", 5, 13, 1, 20, 0}, {"Leer", "C"}});
    // A project number beyond the project count places nobody.
    h.students({{"A", "a", "7a", 1, 0, 0, 2},
                {"B", "b", "7a", 1, 0, 0, 1},
                {"C", "c", "7a", 1, 0, 0, 2},
                {"D", "d", "7a", 1, 0, 0, 7},
                {"E", "e", "7a"}});
    // After the hot key, one Enter accepts the options and one answers the printer prompt.
    std::vector<std::string> jobs = print(h, {"L", Key::Enter, Key::Enter});
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0], kOverviewStart + kOverviewHeading + overview_line(1, "Töpfern", 1) +
                           overview_line(2, "Schach", 2) + overview_line(3, "Leer", 0) + kFormFeed);
}

TEST(AllocationLists, OverviewPagesAndSingleSheets) {
    struct Case {
        const char* name;
        int projects;
        std::vector<std::variant<const char*, Key>> keys;
    };
    // Up and Right switch the options to single sheets. That costs one more Enter for the second
    // sheet, but the expected bytes are the same as on continuous paper.
    const Case cases[] = {
        {"fifty projects, one page", 50, {"L", Key::Enter, Key::Enter}},
        {"fifty-one, two pages", 51, {"L", Key::Enter, Key::Enter}},
        {"single sheets", 51, {"L", Key::Up, Key::Right, Key::Enter, Key::Enter, Key::Enter}},
    };
    for (const Case& c : cases) {
        Harness h;
        h.projects(schach_projects(c.projects));
        h.students({{"A", "a", "7a", 1, 0, 0, 1}});
        std::string expected = kOverviewStart + kOverviewHeading;
        for (int p = 1; p <= c.projects; ++p) {
            expected += overview_line(p, "Schach", p == 1 ? 1 : 0);
            // The break belongs between projects 50 and 51, so a list of exactly 50 gets just the
            // closing form feed.
            if (p == 50 && c.projects > 50) expected += kFormFeed + kPage2 + kCrLf + kCrLf + kOverviewHeading;
        }
        std::vector<std::string> jobs = print(h, c.keys);
        ASSERT_EQ(jobs.size(), 1u) << c.name;
        EXPECT_EQ(jobs[0], expected + kFormFeed) << c.name;
    }
}

TEST(AllocationLists, AProjectsMembersInRecordOrderWithTheirNames) {
    struct Case {
        const char* name;
        std::vector<std::variant<const char*, Key>> options;
        std::string first, second;
    };
    const Case cases[] = {
        {"first name first", {}, "Änne Müller", "Karl Zorn"},
        {"surname first", {Key::Right}, "Müller, Änne", "Zorn, Karl"},
    };
    for (const Case& c : cases) {
        Harness h;
        h.projects(schach_projects(2));
        // The student of project 1 stands between the two members of project 2, so the printed
        // numbers must count members and not records: Zorn is the third record and prints as 2.
        h.students({{"Müller", "Änne", "7a", 1, 0, 0, 2},
                    {"Ohne", "x", "8b", 1, 0, 0, 1},
                    {"Zorn", "Karl", "MSS 11", 1, 0, 0, 2}});
        std::vector<std::variant<const char*, Key>> keys = {"E", "2", Key::Enter};
        // The option keys have to stand between the Enter that ends the project number and the one
        // that accepts the options.
        keys.insert(keys.end(), c.options.begin(), c.options.end());
        keys.insert(keys.end(), {Key::Enter, Key::Enter});
        std::vector<std::string> jobs = print(h, keys);
        ASSERT_EQ(jobs.size(), 1u) << c.name;
        // The class label stands in column 63 either way.
        EXPECT_EQ(jobs[0], project_head(2, 2) + member_line(1, c.first, "    7a") + member_line(2, c.second, "MSS 11") +
                               kFormFeed)
            << c.name;
    }
}

TEST(AllocationLists, MembersPageAfterFortyFiveThenFiftyTwo) {
    // Both sides of each page break: 45 members fill page 1 below the head, and 52 more fill page
    // 2, up to 97. Members 46 and 98 are the first on a new page.
    for (int count : {45, 46, 97, 98}) {
        Harness h;
        h.projects(schach_projects(1));
        std::vector<StudentRow> rows;
        for (int s = 1; s <= count; ++s) rows.push_back({"N" + std::to_string(s), "V", "7a", 1, 0, 0, 1});
        h.students(rows);
        std::string expected = project_head(1, count);
        int page = 1;
        for (int m = 1; m <= count; ++m) {
            expected += member_line(m, "V N" + std::to_string(m), "    7a");
            // page goes up only when a break is really added, because ++page stands behind the
            // condition. Later pages carry the page number but not the project's head.
            if ((m == 45 || m == 97) && m < count)
                expected += kFormFeed + kCrLf + (++page == 2 ? kPage2 : kPage3) + kCrLf + kCrLf;
        }
        std::vector<std::string> jobs = print(h, {"E", "1", Key::Enter, Key::Enter, Key::Enter});
        ASSERT_EQ(jobs.size(), 1u) << count;
        EXPECT_EQ(jobs[0], expected + kFormFeed) << count;
    }
}

TEST(AllocationLists, AllProjectsOnSingleSheetsAskForASheetBeforeEveryLaterPrintedProject) {
    Harness h;
    h.projects(schach_projects(4));
    // The records name projects 2, 4 and 3, yet the lists come in project order and share one job,
    // so "c C" prints before "b B".
    h.students({{"A", "a", "7a", 1, 0, 0, 2}, {"B", "b", "7a", 1, 0, 0, 4}, {"C", "c", "7a", 1, 0, 0, 3}});
    // Projects 2, 3 and 4 print; project 1 has nobody: two prompts, not three.
    std::vector<std::string> jobs =
        print(h, {"A", Key::Up, Key::Right, Key::Enter, Key::Enter, Key::Enter, Key::Enter});
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0], project_head(2, 1) + member_line(1, "a A", "    7a") + kFormFeed + project_head(3, 1) +
                           member_line(1, "c C", "    7a") + kFormFeed + project_head(4, 1) +
                           member_line(1, "b B", "    7a") + kFormFeed);
}

TEST(AllocationLists, TheProjectNumberIsAskedAgainUntilItNamesAProject) {
    Harness h;
    h.projects(schach_projects(3));
    h.students({{"A", "a", "7a", 1, 0, 0, 2}});
    h.header_line("Schule");
    // With three projects, 0 and -1 lie below the range, 4 lies above it and "x" is no number. The
    // script stops after the last refusal, with the prompt still waiting.
    h.keys(Key::Enter, Key::Right, Key::Right, "D", "E", "0", Key::Enter, "4", Key::Enter, "-1", Key::Enter, "x",
           Key::Enter)
        .run();
    EXPECT_EQ(h.text(12, 29, 14), "Projektnummer:");
    EXPECT_EQ(h.text(12, 44, 3), "   ");  // an empty field again

    // Esc goes back to the lists menu; a project without members prints nothing.
    Harness e;
    e.projects(schach_projects(3));
    e.students({{"A", "a", "7a", 1, 0, 0, 2}});
    EXPECT_TRUE(print(e, {"E", Key::Esc, "E", "1", Key::Enter, Key::Enter, Key::Enter}).empty());

    Harness o;
    o.projects(schach_projects(3));
    o.students({{"A", "a", "7a", 1, 0, 0, 2}});
    o.keys(Key::Enter, Key::Right, Key::Right, "D", "E", "2", Key::Enter).run();
    // The prompt is cleared; the option dialog stands on row 12 from column 24 to 58.
    EXPECT_EQ(o.text(12, 10, 14), std::string(14, ' '));
    // Together with the check before it this covers columns 10 to 23 and 59 to 69, the parts of
    // the prompt's row on both sides of the dialog.
    EXPECT_EQ(o.text(12, 59, 11), std::string(11, ' '));

    Harness m;
    m.projects(schach_projects(3));
    m.students({{"A", "a", "7a", 1, 0, 0, 2}});
    // Esc in the options leads to the lists menu, not back to the number prompt. print() would
    // leave that menu with its "z", so the keys are spelled out here.
    m.keys(Key::Enter, Key::Right, Key::Right, "D", "E", "2", Key::Esc).run();
    EXPECT_TRUE(lists_menu_open(m));
}

TEST(AllocationLists, EscInTheOptionsAndTheWaitWindow) {
    Harness h;
    h.projects(schach_projects(1));
    h.students({{"A", "a", "7a", 1, 0, 0, 1}});
    EXPECT_TRUE(print(h, {"L", Key::Esc}).empty());

    Harness w;
    w.projects(schach_projects(1));
    w.students({{"A", "a", "7a", 1, 0, 0, 1}});
    w.keys(Key::Enter, Key::Right, Key::Right, "D", "L", Key::Enter).run();
    // The printer prompt already stands on the final screen, so the wait window is read from the
    // last screen kept in shown(). back() on an empty list would be undefined, hence the ASSERT.
    ASSERT_FALSE(w.shown().empty());
    const Screen& shown = w.shown().back();
    EXPECT_EQ(cp437::to_utf8(shown.text(7, 29, 24)), "ZUTEILUNGSLISTEN DRUCKEN");
    EXPECT_EQ(cp437::to_utf8(shown.text(13, 19, 1)), "┌");
    EXPECT_EQ(cp437::to_utf8(shown.text(14, 21, 40)), "Bitte warten Sie einen Moment,...       ");
    EXPECT_EQ(cp437::to_utf8(shown.text(15, 21, 40)), "...ich ermittle die Verteilungsstruktur.");
    EXPECT_EQ(w.text(13, 7, 68), "Papier laden und Drucker einschalten, dann irgendeine Taste drücken.");
}

}  // namespace allocation_lists_test
