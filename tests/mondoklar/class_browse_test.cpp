/*
 * Plays scripted keys into the class selection and the class list and compares the screen left
 * behind. A Harness receives the student rows, select_class or open_class queues the way in,
 * further keys follow, and run_mondoklar plays the script; when the keys run out, the screen stays
 * for the checks. The list shows 14 lines in rows 6 to 19, so the line under the bar is the number
 * on row 6 plus the bar's row minus 6.
 */
#include <gtest/gtest.h>

#include "mondoklar/mondoklar_steps.h"
#include "support/screen_checks.h"

namespace {

// The list number shown on a row.
std::string number_on(const Harness& h, int row) {
    return h.text(row, 5, 3);
}

}  // namespace

TEST(ClassSelection, AsksForTheLabelOnTheStatusLine) {
    Harness h;
    select_class(h).run_mondoklar();
    EXPECT_EQ(h.text(4, 18, 46), "Auswahl der/des zu bearbeitenden Klasse/Kurses");
    EXPECT_EQ(h.attr(4, 18), 0x2F);
    EXPECT_EQ(h.text(12, 16, 48), "Bitte geben Sie die Klassen-/Kursbezeichnung ein");
    EXPECT_EQ(h.text(14, 18, 46), "(mit »ENTER« kehren Sie ins Hauptmenü zurück):");
    EXPECT_EQ(h.attr(12, 16), 0x70);
    // The input field covers columns 37 to 42, the six characters that a class label takes in the
    // student record.
    EXPECT_EQ(h.attr(21, 37), 0x61);
    EXPECT_EQ(h.attr(21, 42), 0x61);
    EXPECT_EQ(h.screen().cursor, (Cursor{21, 37, true, 0, 7}));

    Harness back;
    // Enter on the empty field goes back to the menu, whose shorter heading must leave nothing of
    // the longer one standing.
    select_class(back).keys(Key::Enter).run_mondoklar();
    EXPECT_TRUE(main_menu_open(back));
    EXPECT_EQ(back.text(4, 18, 14), "              ");
    EXPECT_EQ(back.text(4, 32, 17), "H a u p t m e n ü");
    EXPECT_EQ(back.text(12, 16, 1), " ");
}

TEST(ClassSelection, MssIsCorrectedOnlyInLowerCase) {
    std::vector<StudentRow> rows = {{"Adam", "Eva", "MSS 11"}, {"Berg", "Udo", "MSS 11"}, {"Cox", "Ina", "5a"}};
    Harness lower;
    lower.students(rows);
    // 'mss 11' typed all in lower case becomes 'MSS 11' and finds both students; 'Mss 11' below is
    // taken as typed and finds none.
    open_class(lower, "mss 11").run_mondoklar();
    EXPECT_EQ(lower.text(4, 26, 33), "Bearbeiten von Klasse/Kurs MSS 11");
    EXPECT_EQ(lower.text(6, 5, 14), "  1 Adam, Eva ");
    EXPECT_EQ(lower.text(7, 5, 14), "  2 Berg, Udo ");
    EXPECT_EQ(lower.text(8, 5, 4), "    ");

    Harness mixed;
    mixed.students(rows);
    open_class(mixed, "Mss 11").run_mondoklar();
    EXPECT_EQ(mixed.text(11, 14, 1), "╔");
    EXPECT_EQ(mixed.text(11, 36, 9), " Problem ");
    EXPECT_EQ(mixed.text(13, 16, 49), "Es wurden keine Schülerdaten für Mss 11 gefunden.");
    EXPECT_EQ(mixed.text(15, 27, 26), " Irgendeine Taste drücken ");
    EXPECT_EQ(mixed.attr(13, 16), 0x1F);

    // Any key asks again; the class itself is then found by its label without the blanks.
    Harness again;
    again.students(rows);
    // The 'x' only dismisses the message; it does not end up in the label typed next.
    open_class(again, "Mss 11").keys("x", "5a", Key::Enter).run_mondoklar();
    EXPECT_EQ(again.text(6, 5, 13), "  1 Cox, Ina ");
    EXPECT_EQ(again.text(21, 62, 17), "  1 Schüler/innen");
}

TEST(ClassList, ShowsNamesWishesTheBarAndTheKeyHints) {
    Harness h;
    // The numbers are the three wishes and the allocated project; the list shows the wishes alone
    // and leaves them blank for Abel, who has none.
    h.students({{"Müller", "Anna", "5a", 12, 3, 7, 2},
                {"Abel", "Bert", "5a"},
                {"Zorn", "Carla", "6b"},
                {"Müller", "Anna", "5a", 4, 0, 0}});
    open_class(h, "5a").run_mondoklar();
    EXPECT_EQ(h.text(4, 26, 29), "Bearbeiten von Klasse/Kurs 5a");
    // Two students of the same names: by wishes, then by record number.
    EXPECT_EQ(h.text(6, 2, 78), "     1 Abel, Bert" + std::string(61, ' '));
    // Record 4 stands before record 1 because its first wish, 4, is below 12; its two missing
    // wishes are printed as 0.
    EXPECT_EQ(h.text(7, 2, 78), "     2 Müller, Anna" + std::string(38, ' ') + "  4     0     0      ");
    EXPECT_EQ(h.text(8, 2, 78), "     3 Müller, Anna" + std::string(38, ' ') + " 12     3     7      ");
    EXPECT_EQ(h.text(9, 2, 78), std::string(78, ' '));
    EXPECT_EQ(bar_row(h), 6);
    EXPECT_EQ(h.attr(7, 2), 0x70);
    EXPECT_EQ(h.attr(7, 79), 0x70);
    EXPECT_EQ(h.text(21, 3, 17), "Stand: 05.03.1990");
    EXPECT_EQ(h.text(21, 62, 17), "  3 Schüler/innen");
    EXPECT_EQ(h.attr(21, 3), 0x25);
    EXPECT_EQ(h.text(24, 2, 78), "[L] Schüler löschen      [W] Klassenwechsel      [S] Schreibfehler korrigieren");
    EXPECT_EQ(h.text(25, 20, 40), "Sondertasten: ↑ ↓ PgUp PgDn Home End ESC");
    EXPECT_EQ(h.attr(24, 2), 0x07);

    // The bar moves and the line it leaves is drawn again.
    Harness down;
    down.students({{"Abel", "Bert", "5a"}, {"Cox", "Ina", "5a"}});
    open_class(down, "5a").keys(Key::Down).run_mondoklar();
    EXPECT_EQ(bar_row(down), 7);
    EXPECT_EQ(down.attr(6, 2), 0x70);
    EXPECT_EQ(down.text(6, 2, 78), "     1 Abel, Bert" + std::string(61, ' '));
}

TEST(ClassList, PagesThroughTwentyTwentyEightAndTwentyNineStudents) {
    struct Case {
        int students;
        std::vector<Key> keys;
        // top_line is the list number on row 6 after the keys, bar_at_row the screen row of the
        // bar.
        int top_line, bar_at_row;
    };
    const Key up = Key::Up, down = Key::Down;
    // From row 6, thirteen steps reach row 19, the last list row; a fourteenth scrolls the list by
    // one and leaves the bar there.
    std::vector<Key> thirteen_down(13, down);
    std::vector<Key> to_fourteen_then_down = thirteen_down;
    to_fourteen_then_down.push_back(down);
    // End puts the last student on row 19, so the top line is the count less 13: 20 gives 7, 28
    // gives 15, 160 gives 147. A page moves the top by 14: from 147 two PgUp give 133 and 119,
    // while from 7 there is no whole page above and PgUp does nothing. The bar keeps its row
    // through End, Home, PgUp and PgDn.
    for (const Case& c : std::vector<Case>{
             {20, {}, 1, 6},
             {20, {up}, 1, 6},
             {20, thirteen_down, 1, 19},
             {20, to_fourteen_then_down, 2, 19},
             {20, {Key::End}, 7, 6},
             {20, {down, down, Key::End}, 7, 8},
             {20, {Key::End, up, up, Key::Home}, 1, 6},
             {20, {Key::End, down, Key::Home}, 1, 7},
             {20, {Key::PgDn}, 1, 6},
             {20, {Key::End, Key::PgUp}, 7, 6},
             // PgDn needs more than a whole page below: 28 lines stay, 29 move on.
             {28, {Key::PgDn}, 1, 6},
             {29, {Key::PgDn}, 15, 6},
             {29, {down, Key::PgDn, Key::PgDn}, 15, 7},
             {29, {Key::PgDn, down, Key::PgUp}, 1, 7},
             {28, {Key::End, up}, 14, 6},
             // The plain letters act like the keys whose scan codes they are.
             {28, {Key::character('q')}, 1, 6},
             {29, {Key::character('q')}, 15, 6},
             {28, {Key::character('p'), Key::character('O')}, 15, 7},
             {28, {Key::character('p'), Key::character('O'), Key::character('i')}, 1, 7},
             {28, {Key::character('p'), Key::character('G')}, 1, 7},
             {28, {Key::character('x'), Key::F1}, 1, 6},
             // A class of any size: 160 students.
             {160, {Key::End}, 147, 6},
             {160, {Key::End, Key::PgUp, Key::PgUp}, 119, 6},
         }) {
        // A fresh machine for each case, so no bar or top line carries over.
        Harness h;
        h.students(numbered(c.students, "7b"));
        open_class(h, "7b");
        for (const Key& key : c.keys) h.keys(key);
        h.run_mondoklar();
        std::string what = std::to_string(c.students) + " students, " + std::to_string(c.keys.size()) + " keys";
        std::string top = std::to_string(c.top_line);
        EXPECT_EQ(number_on(h, 6), std::string(3 - top.size(), ' ') + top) << what;
        EXPECT_EQ(bar_row(h), c.bar_at_row) << what;
        if (c.students < 100) {
            EXPECT_EQ(h.text(c.bar_at_row, 9, 6), "Name" + two_digits(c.top_line + c.bar_at_row - 6)) << what;
        }
    }
}

TEST(ClassList, ADigitShowsTheNumLockHintForASecond) {
    Harness h;
    h.students(numbered(3, "5a"));
    open_class(h, "5a").keys("2").run_mondoklar();
    // The hint is gone from the final screen, so it is read from the screen kept with the last
    // pause.
    const auto& hint = dynamic_cast<const ScriptedConsole&>(h.machine().console).pauses().back();
    EXPECT_EQ(hint.milliseconds, 1000);
    EXPECT_EQ(hint.screen.text(9, 36, 1), Text::from_bytes("\xDA"));
    EXPECT_EQ(cp437::to_utf8(hint.screen.text(10, 37, 38)), "Ist Ihre »NumLock«-Taste abgeschaltet?");
    EXPECT_EQ(hint.screen.attr(10, 37), 0x17);
    EXPECT_EQ(h.text(10, 37, 10), std::string(10, ' '));
    // The 2 shares its key with the down arrow on the number pad, yet the bar does not move.
    EXPECT_EQ(bar_row(h), 6);
}

TEST(ClassList, EscLeavesTheClassForTheMainMenu) {
    Harness h;
    h.students(numbered(3, "5a"));
    open_class(h, "5a").keys(Key::Esc).run_mondoklar();
    EXPECT_TRUE(main_menu_open(h));
    EXPECT_EQ(h.text(6, 2, 78), std::string(78, ' '));
    EXPECT_EQ(h.attr(6, 2), 0x70);
    EXPECT_EQ(h.text(21, 2, 78), std::string(78, ' '));
    // The key hints stand below the frame, so clearing the list area alone would leave them
    // behind.
    EXPECT_EQ(h.row(24), std::string(80, ' '));
    EXPECT_EQ(h.row(25), std::string(80, ' '));
    EXPECT_EQ(h.text(4, 2, 78), std::string(30, ' ') + "H a u p t m e n ü" + std::string(31, ' '));
}

TEST(ClassList, TheWholeScreenOfAClassSortedByCharacterCodes) {
    Harness h;
    h.students({{"Müller", "Anna", "5a", 1, 12, 3, 1},
                {"Abel", "Bert", "5a"},
                {"Zorn", "Carla", "6b"},
                {"Ährlich", "Jörg", "5a", 4, 5, 6}});
    // Ährlich comes last because Ä has a higher code in code page 437 than the capitals A to Z; a
    // dictionary order would put it near Abel.
    open_class(h, "5a").keys(Key::Down).run_mondoklar();
    EXPECT_TRUE(region_shows(h, 1, 1,
                             {
                                 "╔══════════════════════════╤═════════════════════════╤═════════════════════════╗",
                                 "║ Klassen und Schülerdaten │   M O N D O - K L A R   │   Version 1.2 (10/90)   ║",
                                 "╠══════════════════════════╧═════════════════════════╧═════════════════════════╣",
                                 "║                        Bearbeiten von Klasse/Kurs 5a                         ║",
                                 "╟──────────────────────────────────────────────────────────────────────────────╢",
                                 "║     1 Abel, Bert                                                             ║",
                                 "║     2 Müller, Anna                                        1    12     3      ║",
                                 "║     3 Ährlich, Jörg                                       4     5     6      ║",
                                 "║                                                                              ║",
                             }));
    // Rows 10 to 18, between the two regions, are not compared.
    EXPECT_TRUE(region_shows(h, 19, 1,
                             {
                                 "║                                                                              ║",
                                 "╟──────────────────────────────────────────────────────────────────────────────╢",
                                 "║ Stand: 05.03.1990                                            3 Schüler/innen ║",
                                 "╚══════════════════════════════════════════════════════════════════════════════╝",
                                 "                                                                                ",
                                 " [L] Schüler löschen      [W] Klassenwechsel      [S] Schreibfehler korrigieren ",
                                 "                   Sondertasten: ↑ ↓ PgUp PgDn Home End ESC                     ",
                             }));
    EXPECT_EQ(bar_row(h), 7);
}
