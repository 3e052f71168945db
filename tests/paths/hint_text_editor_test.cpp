/*
 * The editor for the three lines of HINWEIS.TXT, entry "t" of the "Datenpfad" menu, is checked for
 * its screen, its keys and the file it writes. The file consists of three records of 76 bytes,
 * shown in rows 9 to 11 from column 3. Enter on the third line or Esc on any line leads to the
 * question "Korrekt ja/nein?"; "n" goes back to the first line, another key writes all three
 * records. Expected files are built with hint_record() and compared byte by byte.
 */
#include <gtest/gtest.h>

#include "paths/path_steps.h"

namespace {

constexpr const char* kHintTextFile = "A:\\DATEN\\HINWEIS.TXT";

// One line as it stands in the file: converted to the one-byte code page first, then filled with
// blanks to 76. Counting before the conversion would be wrong for umlauts, which take two bytes in
// UTF-8.
std::string hint_record(std::string_view utf8) {
    std::string bytes = cp(utf8).bytes();
    bytes.resize(76, ' ');
    return bytes;
}

bool correct_question_open(const Harness& h) {
    return frame_at(h, 19, 31, 3, 20, "┌┐└┘") && shows(h, 20, 33, "Korrekt ja/nein?");
}

}  // namespace

TEST(HintTextEditor, ShowsTheThreeLinesUnderItsHelp) {
    Harness h;
    h.write_file(kHintTextFile, hint_record("Projektwoche 1990") + std::string(76, '\0') + hint_record("Aula, 8 Uhr"));
    datenpfad(h, "t");
    h.run();
    EXPECT_TRUE(shows(h, 7, 17, "HINWEISTEXT DES AKTUELLEN DATENPFADES BEARBEITEN"));
    EXPECT_TRUE(shows(h, 21, 13, "»ENTER« ↑ ↓ - Mit »ESC« ins Menü des Datenpfad-Managers."));
    EXPECT_EQ(h.attr(21, 13), attrs::kCommand);
    EXPECT_TRUE(frame_at(h, 13, 9, 7, 64, "╓╖╙╜"));
    EXPECT_TRUE(shows(h, 13, 11, " Hilfe "));
    EXPECT_TRUE(shows(h, 13, 49, " Hinweistext eingeben "));
    EXPECT_TRUE(shows(h, 14, 11, "Jedem Verzeichnis mit SELVA-TRIX-Daten kann ein bis zu drei-"));
    EXPECT_TRUE(shows(h, 17, 11, "die  Projektwochen-Teilnehmer  über den  genauen Termin  der"));
    EXPECT_TRUE(shows(h, 18, 11, "Veranstaltungen u.ä. informiert werden."));
    EXPECT_EQ(h.attr(14, 11), 15 + 16 * 1);
    EXPECT_EQ(h.text(9, 3, 76), cp437::to_utf8(Text::from_bytes(hint_record("Projektwoche 1990"))));
    EXPECT_EQ(h.text(10, 3, 76), std::string(76, ' '));  // NUL bytes show as blanks
    EXPECT_EQ(h.text(11, 3, 76), cp437::to_utf8(Text::from_bytes(hint_record("Aula, 8 Uhr"))));
    EXPECT_EQ(h.attr(10, 3), attrs::kWorkInverted);
    // Column 78 is the last cell of the line: 3 + 76 - 1.
    EXPECT_EQ(h.attr(11, 78), attrs::kWorkInverted);
    EXPECT_EQ(h.screen().cursor.row, 9);
    EXPECT_EQ(h.screen().cursor.column, 3);
}

TEST(HintTextEditor, TheArrowsGoRoundTheThreeLines) {
    struct Case {
        std::vector<Key> moves;
        int row;
    };
    // The cursor starts in row 9. Up from there goes to 11, and three times Down comes back to 9.
    // Enter twice reaches the third line without asking; the question needs one more Enter there.
    for (const Case& c : std::vector<Case>{{{Key::Up}, 11},
                                           {{Key::Down}, 10},
                                           {{Key::Down, Key::Down, Key::Down}, 9},
                                           {{Key::Up, Key::Up}, 10},
                                           {{Key::Enter, Key::Enter}, 11},
                                           {{Key::Up, Key::Down}, 9}}) {
        Harness h;
        datenpfad(h, "t");
        for (const Key& key : c.moves) h.keys(key);
        h.run();
        EXPECT_EQ(h.screen().cursor.row, c.row) << h.dump();
        EXPECT_FALSE(correct_question_open(h));
    }
}

TEST(HintTextEditor, EnterOnTheThirdLineAsksAndWritesTheFile) {
    Harness h;
    h.write_file(kHintTextFile, hint_record("alt 1") + hint_record("alt 2") + hint_record("alt 3"));
    datenpfad(h, "t");
    // Typing overwrites: "Drei" over "alt 3" leaves "Drei3", and "Eins" over "alt 1" leaves
    // "Eins1".
    h.keys(Key::Up, "Drei", Key::Down);  // line 3 edited, then line 1
    h.keys("Eins", Key::Enter);          // line 1, on to line 2
    h.keys(Key::Del, Key::Del, Key::Del, Key::Del, Key::Del, Key::Enter, Key::Enter);
    h.run();
    EXPECT_TRUE(correct_question_open(h));
    EXPECT_EQ(h.attr(20, 33), attrs::kHint);
    // The question window covers columns 31 to 50 of this row, so the blanks are checked to the
    // left of it and from column 51 on.
    EXPECT_TRUE(row_is_blank(h, 21, 5, 26));  // the key hint is gone; the window's frame stands on row 21
    EXPECT_TRUE(row_is_blank(h, 21, 51, 29));
    EXPECT_FALSE(frame_at(h, 13, 9, 7, 64, "╓╖╙╜"));

    Harness yes;
    yes.write_file(kHintTextFile, hint_record("alt 1") + hint_record("alt 2") + hint_record("alt 3"));
    datenpfad(yes, "t");
    yes.keys(Key::Up, "Drei", Key::Down, "Eins", Key::Enter);
    yes.keys(Key::Del, Key::Del, Key::Del, Key::Del, Key::Del, Key::Enter, Key::Enter, "j");
    yes.run();
    EXPECT_TRUE(is_open(yes, Menu::Datenpfad));
    EXPECT_EQ(yes.file(kHintTextFile), hint_record("Eins1") + std::string(76, ' ') + hint_record("Drei3"));
}

TEST(HintTextEditor, EscAsksTooAndNEditsOnFromTheFirstLine) {
    Harness h;
    datenpfad(h, "t");
    h.keys("Kurs 7", Key::Esc);
    h.run();
    EXPECT_TRUE(correct_question_open(h));

    Harness again;
    datenpfad(again, "t");
    again.keys("Kurs 7", Key::Down, "Raum 2", Key::Esc, "n");
    again.run();
    EXPECT_TRUE(frame_at(again, 13, 9, 7, 64, "╓╖╙╜"));
    EXPECT_EQ(again.text(9, 3, 6), "Kurs 7");
    EXPECT_EQ(again.text(10, 3, 6), "      ");  // Esc keeps the last line as it was before
    EXPECT_EQ(again.screen().cursor.row, 9);
    // The file may exist, but then it must be empty: "n" has not written anything.
    EXPECT_FALSE(again.exists(kHintTextFile) && !again.file(kHintTextFile).empty());

    // Any key but N writes, the missing file is made with three records.
    Harness write;
    datenpfad(write, "t");
    write.keys("Kurs 7", Key::Enter, "Raum 2", Key::Esc, "x");  // Esc drops what line 2 was given
    write.run();
    EXPECT_TRUE(is_open(write, Menu::Datenpfad));
    // 152 blanks are the second and third record, 2 * 76.
    EXPECT_EQ(write.file(kHintTextFile), hint_record("Kurs 7") + std::string(152, ' '));
}

TEST(HintTextEditor, F1KeepsTheLine) {
    Harness h;
    // The file has just one record here; writing it back fills up the two missing ones with
    // blanks.
    h.write_file(kHintTextFile, hint_record("Eins"));
    datenpfad(h, "t");
    h.keys(Key::F1, Key::Esc, "j");
    h.run();
    EXPECT_EQ(h.file(kHintTextFile), hint_record("Eins") + std::string(152, ' '));
}
