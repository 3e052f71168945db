/*
 * Exercises the editor for the header of the printed lists and for the lowest and highest grade,
 * all kept in PROFIL.DAT. Most tests write a profile first, queue keys on a Harness, call run(),
 * and then compare the field under the cursor, the screen or the bytes of the file. The three
 * fields form a ring that Enter, Up and Down walk through, and Esc leaves it as long as the two
 * grades fit together. Running the same Harness again is a new start that reads what the last one
 * stored.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/harness.h"
#include "support/menu_checks.h"
#include "support/menu_keys.h"
#include "support/screen_checks.h"

namespace {

constexpr const char* kSetupProfileFile = "A:\\PROFIL.DAT";
constexpr std::uint8_t kSetupValue = 0x0F;  // bright white on the work-area background
constexpr std::uint8_t kSetupField = 0x70;  // the input-mask colours

// The four lines as the program itself writes them: path and header as they are, each number with
// a blank on both sides, so that 7 becomes " 7 ". A test that expects a rewritten file compares it
// byte for byte with this form.
std::string profile_text(std::string_view path, std::string_view header, int lowest, int highest) {
    return std::string(path) + "\r\n" + std::string(header) + "\r\n " + std::to_string(lowest) + " \r\n " +
           std::to_string(highest) + " \r\n";
}

// Title window, the "Setup" menu and its first entry.
Harness& setup_editor(Harness& h) {
    open_menu(h, Menu::Setup);
    return h.keys("S");
}

// The fields stand in rows 12, 15 and 17. With the cursor hidden the result is 0, which is no
// screen row and so cannot be confused with a field.
int edited_row(const Harness& h) {
    return h.screen().cursor.visible ? h.screen().cursor.row : 0;
}

}  // namespace

TEST(SetupEditor, ShowsTheStoredValuesAndEditsTheHeaderFirst) {
    Harness h;
    h.write_file(kSetupProfileFile, profile_text("A:\\DATEN\\", "Schule 1990", 7, 12));
    setup_editor(h).run();
    EXPECT_TRUE(shows(h, 7, 34, "SETUP EDITIEREN"));
    EXPECT_TRUE(shows(h, 10, 3, "Drucklisten-Kopfzeile (z.B. Schule und Datum der Projektwoche):"));
    EXPECT_TRUE(shows(h, 15, 3, "Unterste an der Projektwoche beteiligte Klassenstufe:  7"));
    EXPECT_TRUE(shows(h, 17, 3, "Oberste an der Projektwoche beteiligte Klassenstufe:  12"));
    EXPECT_EQ(h.attr(15, 3), attrs::kWork);
    // The grades stand right-aligned in columns 57 and 58: the single digit 7 falls in column 58,
    // while the 12 begins in column 57.
    EXPECT_EQ(h.attr(15, 58), kSetupValue);
    EXPECT_EQ(h.attr(17, 57), kSetupValue);
    EXPECT_TRUE(shows(h, 12, 3, "Schule 1990"));
    EXPECT_EQ(h.attr(12, 3), kSetupField);
    // The mask colours run from column 3 to column 78, so the header field is 76 characters wide
    // however short its text is.
    EXPECT_EQ(h.attr(12, 78), kSetupField);
    EXPECT_TRUE(shows(h, 21, 14, "Mit »ESC« Editieren beenden und zurück ins Setup-Menü."));
    EXPECT_EQ(h.attr(21, 14), attrs::kCommand);
    EXPECT_EQ(edited_row(h), 12);
}

TEST(SetupEditor, TheRingOfFieldsAndTheirChecks) {
    // A field_row of 0 means that the editor has ended and the Setup menu is open again.
    struct Case {
        const char* what;
        int lowest, highest;  // as stored
        std::vector<Key> keys;
        const char* typed;  // typed after the keys, then Enter (nullptr: nothing)
        int field_row;      // the field edited at the end
        const char* lowest_shown;
        const char* highest_shown;
    };
    // Forward the ring goes from header to lowest to highest grade and back to the header. For a
    // grade 0 and 14 are refused and 13 is taken. The lowest grade is not held against the highest
    // when it is entered, so 12 over a stored 9 passes; the pair is checked in the highest grade,
    // where 08 under a lowest 9 is refused and 09 is taken. Esc there is refused as well while the
    // pair does not fit.
    for (const Case& c : std::vector<Case>{
             {"Enter walks the ring", 5, 13, {Key::Enter, Key::Enter, Key::Enter}, nullptr, 12, " 5", "13"},
             {"Up in the header goes to the highest grade", 5, 13, {Key::Up}, nullptr, 17, " 5", "13"},
             {"Down goes on, Up goes back", 5, 13, {Key::Down, Key::Down, Key::Up}, nullptr, 15, " 5", "13"},
             {"Enter in the highest grade goes back to the header",
              5,
              13,
              {Key::Up, Key::Enter},
              nullptr,
              12,
              " 5",
              "13"},
             {"F1 in the header edits it again", 5, 13, {Key::F1}, nullptr, 12, " 5", "13"},
             {"lowest 0 is refused", 5, 13, {Key::Enter}, "0", 15, " 5", "13"},
             {"lowest 14 is refused", 5, 13, {Key::Enter}, "14", 15, " 5", "13"},
             {"lowest 9 is taken", 5, 13, {Key::Enter}, "9", 17, " 9", "13"},
             {"lowest equal to the highest is taken", 5, 13, {Key::Enter}, "13", 17, "13", "13"},
             {"highest equal to the lowest is taken", 9, 13, {Key::Up}, "09", 12, " 9", " 9"},
             {"highest below the lowest is refused", 9, 13, {Key::Up}, "08", 17, " 9", "13"},
             {"highest 14 is refused", 9, 13, {Key::Up}, "14", 17, " 9", "13"},
             {"Esc in a grade keeps the stored value", 5, 13, {Key::Enter, Key::Esc}, nullptr, 0, " 5", "13"},
             {"lowest 12 over a stored 9 is taken", 5, 9, {Key::Enter}, "12", 17, "12", " 9"},
             {"then Esc in the highest grade is refused",
              5,
              9,
              {Key::Enter, Key::character('1'), Key::character('2'), Key::Enter, Key::Esc},
              nullptr,
              17,
              "12",
              " 9"},
         }) {
        SCOPED_TRACE(c.what);
        Harness h;
        h.write_file(kSetupProfileFile, profile_text("A:\\DATEN\\", "Kopf", c.lowest, c.highest));
        setup_editor(h);
        for (const Key& key : c.keys) h.keys(key);
        // This Enter belongs to the typed value and submits it; the case then tells by the row
        // whether the editor moved on or stayed.
        if (c.typed) h.keys(c.typed, Key::Enter);
        h.run();
        if (c.field_row == 0) {
            EXPECT_TRUE(is_open(h, Menu::Setup)) << "the editor ended";
            // Without the editor on the screen there are no fields to compare.
            continue;
        }
        EXPECT_EQ(edited_row(h), c.field_row);
        // The field still under edit is left out, since it may show the refused entry instead of
        // the stored value. For a refused grade the unchanged row and the other grade are what is
        // checked.
        if (c.field_row != 15) {
            EXPECT_TRUE(shows(h, 15, 57, c.lowest_shown));
        }
        if (c.field_row != 17) {
            EXPECT_TRUE(shows(h, 17, 57, c.highest_shown));
        }
    }
}

TEST(SetupEditor, EscWithoutAChangeWritesNothing) {
    Harness h;
    // The numbers lack their blanks, so even a rewrite with equal values would change the bytes
    // and be noticed.
    const std::string stored = "A:\\DATEN\\\r\nKopf, alt\r\n5\r\n13\r\n";  // not as the program writes it
    h.write_file(kSetupProfileFile, stored);
    // Three times Enter submits each field unchanged and leads back to the header before Esc.
    setup_editor(h).keys(Key::Enter, Key::Enter, Key::Enter, Key::Esc);
    h.run();
    EXPECT_TRUE(is_open(h, Menu::Setup));
    EXPECT_EQ(h.file(kSetupProfileFile), stored);
    for (const Screen& screen : h.shown()) EXPECT_FALSE(shows(screen, 20, 23, "... ich schreibe die Profildatei."));
}

TEST(SetupEditor, AChangedHeaderRewritesAllFourLinesWithTheDataPathUnchanged) {
    Harness h;
    std::filesystem::create_directories(h.root() / "C" / "KURS");
    h.write_file(kSetupProfileFile, "C:\\KURS\\\r\nAlt\r\n7\r\n12\r\n");
    setup_editor(h).keys("Neu", Key::Enter, Key::Esc);
    h.run();
    EXPECT_TRUE(is_open(h, Menu::Setup));
    // The grades were stored without blanks and come back with them: one changed field makes the
    // program write all four lines anew.
    EXPECT_EQ(h.file(kSetupProfileFile), profile_text("C:\\KURS\\", "Neu", 7, 12));
    bool waited = false;
    for (const Screen& screen : h.shown())
        waited = waited || region_shows(screen, 18, 22,
                                        {
                                            "┌───────────────────────────────────┐",
                                            "│ Bitte warten Sie einen Moment...  │",
                                            "│ ... ich schreibe die Profildatei. │",
                                            "└───────────────────────────────────┘",
                                        });
    EXPECT_TRUE(waited) << "the window while the profile_text is written";
    // The line with the hint about Esc is cleared when the editor is left.
    EXPECT_TRUE(row_is_blank(h, 21, 2, 78));
}

TEST(SetupEditor, TheDataPathInTheFileStaysWhenTheStartFellBackToA) {
    Harness h;
    h.write_file(kSetupProfileFile, profile_text("C:\\WEG\\", "Alt", 5, 13));
    setup_editor(h).keys("Neu", Key::Enter, Key::Esc);
    h.run();
    EXPECT_EQ(h.file(kSetupProfileFile), profile_text("C:\\WEG\\", "Neu", 5, 13));
    EXPECT_TRUE(shows(h, 23, 26, "A:\\ "));
}

TEST(SetupEditor, AHeaderWithACommaOrBlanksReadsBackWhole) {
    // A comma, blanks at the start and quotation marks are where a reader of comma-separated
    // fields would cut or strip a line.
    for (const char* header : {"Gymnasium, Projektwoche 1990", "  eingerückt", "\"Zitat\", Ende "}) {
        SCOPED_TRACE(header);
        Harness h;
        h.write_file(kSetupProfileFile, profile_text("A:\\DATEN\\", "", 5, 13));
        setup_editor(h).keys(header, Key::Enter, Key::Esc);
        h.run();
        // The next start and the editor again read it from the file.
        setup_editor(h).run();
        // Takes the full width of the field, so the text comes padded with blanks up to 76
        // characters.
        std::string shown = h.text(12, 3, 76);
        // Blanks at the end are cut from both sides, because on the screen they look the same as
        // the padding. For the third header the last blank is therefore not compared; blanks at
        // the start are.
        EXPECT_EQ(shown.substr(0, shown.find_last_not_of(' ') + 1),
                  std::string(header).substr(0, std::string(header).find_last_not_of(' ') + 1));
    }
}

TEST(SetupEditor, ALowestGradeAboveTheHighestIsNeverStored) {
    Harness h;
    h.write_file(kSetupProfileFile, profile_text("A:\\DATEN\\", "Kopf", 5, 9));
    // Lowest 12 taken, left upwards to the header, Esc there: on to the highest grade.
    setup_editor(h).keys(Key::Enter, "12", Key::Up, Key::Esc);
    h.run();
    // The header is unchanged and Esc would normally end the editor, but 12 above 9 leads to the
    // field where it can be put right.
    EXPECT_EQ(edited_row(h), 17);
    EXPECT_EQ(h.file(kSetupProfileFile), profile_text("A:\\DATEN\\", "Kopf", 5, 9));

    // The last run stored nothing, so this start begins with 5 and 9 again and repeats the same
    // keys. In the highest grade 13 then fits the 12, Enter goes on to the header, and Esc saves
    // both.
    setup_editor(h).keys(Key::Enter, "12", Key::Up, Key::Esc, "13", Key::Enter, Key::Esc);
    h.run();
    EXPECT_TRUE(is_open(h, Menu::Setup));
    EXPECT_EQ(h.file(kSetupProfileFile), profile_text("A:\\DATEN\\", "Kopf", 12, 13));
}
