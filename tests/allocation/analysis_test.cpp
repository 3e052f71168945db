#include <gtest/gtest.h>

#include <filesystem>

#include "support/harness.h"
#include "support/menu_keys.h"
#include "support/screen_checks.h"

namespace {

// Eight students: two in their first choice (one wished the project twice),
// three in their second (one wished it as second and third), one in his
// third, one placed without a matching wish and one without wishes.
void write_analysis_school(Harness& h) {
    h.projects({{"Theater", "Frau Abel"}, {"Zirkus", "Herr Bohm"}, {"Chor", "Frau Cramer"}, {"Schach", "Herr Dorn"}});
    h.students({{"Adler", "Anna", "7a", 1, 2, 3, 1},
                {"Berger", "Ben", "7b", 2, 2, 3, 2},
                {"Clausen", "Carl", "8a", 1, 2, 3, 2},
                {"Dietz", "Dora", "8b", 1, 3, 3, 3},
                {"Eder", "Eva", "9a", 4, 1, 2, 1},
                {"Fink", "Fritz", "9b", 1, 2, 3, 3},
                {"Müller", "Hans", "10b", 1, 2, 3, 4},
                {"Graf", "Gerd", "5a", 0, 0, 0, 0}});
}

void open_analysis(Harness& h) {
    open_menu(h, Menu::Zuteilung);
    h.keys("A");
}

// 3 of 8 is 37.5 % and shows 38; 1 of 8 is 12.5 % and shows 12.
const std::vector<std::string_view> kResult = {
    "Von 8 Schülern/innen kamen",
    "",
    "",
    "in die Erstwahl    :      2  ( 25 %)",
    "",
    "in die Zweitwahl   :      3  ( 38 %)",
    "",
    "in die Drittwahl   :      1  ( 12 %)",
    "",
    "",
    "Noch nicht verteilt:      1  ( 12 %)",
};

const char* const kQuestion = "Es wurden 1 Schüler/innen ohne entsprechenden Wunsch zugeteilt.";

TEST(Analysis, CountsEachStudentOnceForHisBestChoiceAndShowsTheResult) {
    Harness h;
    write_analysis_school(h);
    open_analysis(h);
    h.keys("N");
    h.run();
    EXPECT_TRUE(shows(h, 7, 32, "ZUTEILUNGSANALYSE"));
    EXPECT_TRUE(region_shows(h, 10, 20, kResult));
    EXPECT_EQ(h.attr(13, 20), attrs::kWork);
    EXPECT_TRUE(h.printer_jobs().empty());
}

TEST(Analysis, AsksForTheListOfStudentsPlacedWithoutAMatchingWish) {
    Harness h;
    write_analysis_school(h);
    open_analysis(h);
    h.run();
    // 63 characters: a window of 67 columns at (76 - 63) / 2 + 1 = 7.5, to 8.
    EXPECT_TRUE(frame_at(h, 13, 8, 4, 67));
    EXPECT_EQ(h.attr(13, 8), attrs::kHint);
    EXPECT_TRUE(shows(h, 14, 10, kQuestion));
    EXPECT_TRUE(shows(h, 15, 12, "Möchten Sie eine Liste derselben ausgedruckt bekommen j/n?"));

    // The wait window stood while the students were counted.
    bool waited = false;
    for (const Screen& screen : h.shown())
        waited = waited || (shows(screen, 13, 25, "Bitte warten Sie einen Moment...") &&
                            region_shows(screen, 12, 24, {"┌────────────────────────────────┐"}));
    EXPECT_TRUE(waited);
}

TEST(Analysis, OtherKeysThanJAndNAreIgnoredAtTheQuestion) {
    for (const char* answer : {"n", "N"}) {
        Harness h;
        write_analysis_school(h);
        open_analysis(h);
        h.keys("x", Key::Enter, Key::Esc, answer);
        h.run();
        EXPECT_TRUE(region_shows(h, 10, 20, kResult)) << answer;
        EXPECT_TRUE(h.printer_jobs().empty());
    }
    Harness ignored;
    write_analysis_school(ignored);
    open_analysis(ignored);
    ignored.keys("x", Key::Esc);
    ignored.run();
    EXPECT_TRUE(shows(ignored, 14, 10, kQuestion));
}

TEST(Analysis, WithoutSuchStudentsTheResultFollowsTheCounting) {
    Harness h;
    write_analysis_school(h);
    h.students(
        {{"Adler", "Anna", "7a", 1, 2, 3, 1}, {"Graf", "Gerd", "5a", 0, 0, 0, 0}, {"Eder", "Eva", "9a", 4, 1, 2, 0}});
    open_analysis(h);
    h.run();
    EXPECT_TRUE(region_shows(h, 10, 20,
                             {"Von 3 Schülern/innen kamen", "", "", "in die Erstwahl    :      1  ( 33 %)", "",
                              "in die Zweitwahl   :      0  (  0 %)", "", "in die Drittwahl   :      0  (  0 %)", "",
                              "", "Noch nicht verteilt:      2  ( 67 %)"}));
    // Any key ends it; back in the "Zuteilung" menu.
    Harness after;
    write_analysis_school(after);
    after.students({{"Adler", "Anna", "7a", 1, 2, 3, 1}});
    open_analysis(after);
    after.keys("x");
    after.run();
    EXPECT_EQ(after.attr(4, 32), attrs::kTitleOpen);
    EXPECT_TRUE(row_is_blank(after, 7, 1, 80));
}

// Two students placed without a matching wish, one with a first name of
// the full 15 characters.
void write_list_school(Harness& h) {
    h.projects({{"Theater", "Frau Abel"}, {"Zirkus", "Herr Bohm"}, {"Chor", "Frau Cramer"}});
    h.students({{"Müller", "Hans", "10b", 1, 2, 0, 3},
                {"Adler", "Anna", "7a", 1, 2, 3, 1},
                {"Schmidt-Rottluff", "Maximilian-Jörg", "MSS 12", 2, 0, 0, 1},
                {"Graf", "Gerd", "5a", 0, 0, 0, 0}});
}

// Bold title, bold off, an empty line; per student 10 blanks, the running
// number in 4, the first name, the surname as stored, 18 less the first
// name's length in blanks, the class field; a form feed.
// clang-format off
const std::string kWithoutWishList = cp_bytes(
    "\x1b" "E                      Ohne Wunsch zugeteilte Schüler(innen)\r\n"
    "\x1b" "F\r\n"
    "\r\n"
    "             1 Hans Müller                        " "              " "   10b\r\n"
    "             2 Maximilian-Jörg Schmidt-Rottluff              " "   " "MSS 12\r\n"
    "\x0c\r\n");
// clang-format on

TEST(Analysis, PrintsTheStudentsPlacedWithoutAMatchingWish) {
    Harness h;
    write_list_school(h);
    open_analysis(h);
    h.keys("j");
    h.run();
    EXPECT_TRUE(frame_at(h, 12, 5, 3, 72));
    EXPECT_TRUE(shows(h, 13, 7, "Papier laden und Drucker einschalten, dann irgendeine Taste drücken."));
    EXPECT_TRUE(h.printer_jobs().empty());

    Harness printed;
    write_list_school(printed);
    open_analysis(printed);
    printed.keys("J", "x");
    printed.run();
    ASSERT_EQ(printed.printer_jobs().size(), 1u);
    EXPECT_EQ(printed.printer_jobs()[0], kWithoutWishList);
    EXPECT_TRUE(shows(printed, 10, 20, "Von 4 Schülern/innen kamen"));
    EXPECT_TRUE(shows(printed, 20, 20, "Noch nicht verteilt:      1  ( 25 %)"));
}

TEST(Analysis, APrinterSwitchedOffPrintsEveryLineOnceWhenItIsOnAgain) {
    Harness h;
    write_list_school(h);
    std::filesystem::path printer = h.root() / "LPT1";
    open_analysis(h);
    h.keys("J", Action{[&] { std::filesystem::remove_all(printer); }}, "x");
    h.run();
    EXPECT_TRUE(shows(h, 12, 15, "Der Zugriff auf den Drucker ist gestört! (Zeile 915)"));

    Harness again;
    write_list_school(again);
    open_analysis(again);
    again.keys("J", Action{[&] { std::filesystem::remove_all(again.root() / "LPT1"); }}, "x",
               Action{[&] { std::filesystem::create_directory(again.root() / "LPT1"); }}, Key::Enter);
    again.run();
    ASSERT_EQ(again.printer_jobs().size(), 1u);
    EXPECT_EQ(again.printer_jobs()[0], kWithoutWishList);
    EXPECT_TRUE(shows(again, 10, 20, "Von 4 Schülern/innen kamen"));
}

}  // namespace
