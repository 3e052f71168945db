/*
 * Drives the screen on which the colours of six screen groups are chosen, from opening it in the
 * Setup menu to the record it leaves in STFARBEN.DAT. A test queues keys on a Harness, lets run()
 * play them, and then reads texts, colour attributes and files. Calling run() again on the same
 * Harness is a new start on the same disk, which shows what was really stored. Windows that stand
 * just for a moment are looked for in the list of screens shown along the way.
 */
#include <gtest/gtest.h>

#include "support/harness.h"
#include "support/menu_keys.h"
#include "support/screen_checks.h"

namespace {

constexpr const char* kSchemeFile = "A:\\STFARBEN.DAT";
// Twelve numbers of two characters each without separators, as pairs of writing and background: 7
// on 0, 5 on 2, 15 on 5, 0 on 7, 15 on 2 and 7 on 1. "215" is therefore a 2 followed by a 15. The
// pairs stand in the order of the groups on the screen.
const std::string kDefaultSchemeText = " 7 0 5 215 5 0 715 2 7 1";

// Title window, the "Setup" menu and its second entry.
Harness& colour_settings(Harness& h) {
    // The keys are only queued here; the caller adds more and then calls run().
    open_menu(h, Menu::Setup);
    return h.keys("F");
}

// A text-mode attribute has four bits for the writing, three for the background and the top bit
// for blinking. A background above 7 loses its highest bit: 15 shows as 7, and 9 as 1.
constexpr std::uint8_t blinking_attr(int foreground, int background) {
    return static_cast<std::uint8_t>(0x80 + foreground + 16 * (background & 7));
}
constexpr std::uint8_t plain_attr(int foreground, int background) {
    return static_cast<std::uint8_t>(foreground + 16 * (background & 7));
}

struct WordAt {
    int row, column;
};

// The one colour word that blinks, if exactly one does.
std::optional<WordAt> blinking_word(const Harness& h) {
    std::optional<WordAt> found;
    for (int row = 8; row <= 18; row += 2)
        for (int column : {30, 55})
            if (h.attr(row, column + 11) & 0x80) {
                if (found) return std::nullopt;
                found = WordAt{row, column};
            }
    return found;
}

bool back_in_setup_menu(const Harness& h) {
    return frame_at(h, 10, 26, 7, 30, "╓╖╙╜");
}

}  // namespace

TEST(ColourSettings, EveryGroupStandsAsASampleInItsOwnColours) {
    Harness h;
    colour_settings(h).run();
    EXPECT_TRUE(region_shows(h, 8, 2,
                             {
                                 "Farben im Arbeitsbereich:          weiße Schrift auf     schwarzem Hintergrund",
                                 "",
                                 "Farben der Kommandozeilen:      violette Schrift auf        grünem Hintergrund",
                                 "",
                                 "Farben der Fehlermeldungen:  leuchtweiße Schrift auf     violettem Hintergrund",
                                 "",
                                 "Farben der Eingabemasken:       schwarze Schrift auf        weißem Hintergrund",
                                 "",
                                 "Farben der Hinweisfenster:   leuchtweiße Schrift auf        grünem Hintergrund",
                                 "",
                                 "Farben der Menüfenster:            weiße Schrift auf        blauem Hintergrund",
                             }));
    EXPECT_TRUE(shows(h, 20, 16, "Verändern der eingestellten Farbe mit »+« und »-«"));
    EXPECT_TRUE(shows(h, 21, 9, "Auswählen mit den Pfeiltasten - Mit »ESC« zurück ins Hauptmenü."));
    EXPECT_EQ(h.attr(20, 16), attrs::kCommand);
    EXPECT_EQ(h.attr(8, 2), attrs::kWork);
    EXPECT_EQ(h.attr(8, 43), attrs::kWork);
    EXPECT_EQ(h.attr(8, 79), attrs::kWork);
    // The foreground of the first group is selected and blinks.
    for (int column = 30; column <= 41; ++column) EXPECT_EQ(h.attr(8, column), blinking_attr(7, 0)) << column;
    // The background word of the selected group must not blink; the selection is one word, not the
    // whole line.
    for (int column = 55; column <= 67; ++column) EXPECT_EQ(h.attr(8, column), plain_attr(7, 0)) << column;
    // First and last cell of both words: the sample colours have to cover the full width,
    // including the blanks before a short word.
    for (int column : {30, 41, 55, 67}) {
        EXPECT_EQ(h.attr(10, column), plain_attr(5, 2)) << column;
        EXPECT_EQ(h.attr(18, column), plain_attr(7, 1)) << column;
    }
}

TEST(ColourSettings, ArrowsAndEnterMoveTheSelection) {
    struct Case {
        const char* what;
        std::vector<Key> keys;
        WordAt selected;
    };
    // Six groups with two words each, so twelve steps make one full round.
    std::vector<Key> twelve_enters(12, Key::Enter);
    // Up and Down change the group and keep the side: Right goes to row 8, column 55, and two
    // times Down from there to row 12, column 55. Left and Right both switch the side. H, K, M and
    // P are the letters whose codes equal the second byte of the DOS arrow keys, so a reader that
    // ignored the first byte would mistake them for arrows.
    for (const Case& c : std::vector<Case>{
             {"start", {}, {8, 30}},
             {"Enter: the background", {Key::Enter}, {8, 55}},
             {"Enter twice: the next foreground", {Key::Enter, Key::Enter}, {10, 30}},
             {"Enter twelve times: back at the start", twelve_enters, {8, 30}},
             {"Right and Left swap", {Key::Right}, {8, 55}},
             {"Left from the foreground", {Key::Left}, {8, 55}},
             {"Right, Left", {Key::Right, Key::Left}, {8, 30}},
             {"Up from the first group wraps", {Key::Up}, {18, 30}},
             {"Down keeps the background", {Key::Right, Key::Down, Key::Down}, {12, 55}},
             {"Down from the last group wraps", {Key::Up, Key::Down}, {8, 30}},
             {"the letters H K M P as plain_attr keys do nothing",
              {Key::character('H'), Key::character('K'), Key::character('M'), Key::character('P'), Key::character('x')},
              {8, 30}},
             {"other extended keys do nothing", {Key::Home, Key::F1, Key::PgDn}, {8, 30}},
         }) {
        SCOPED_TRACE(c.what);
        Harness h;
        colour_settings(h);
        for (const Key& key : c.keys) h.keys(key);
        h.run();
        std::optional<WordAt> at = blinking_word(h);
        // Stops the test here, because the two lines after it read the value.
        ASSERT_TRUE(at);
        EXPECT_EQ(at->row, c.selected.row);
        EXPECT_EQ(at->column, c.selected.column);
    }
}

TEST(ColourSettings, PlusAndMinusStepThroughTheSixteenColours) {
    Harness h;
    colour_settings(h).keys("+");
    h.run();
    EXPECT_TRUE(shows(h, 8, 30, "       graue"));
    EXPECT_EQ(h.attr(8, 30), blinking_attr(8, 0));
    // The background word stands in the new writing colour as well, since both words are samples
    // of the same pair.
    EXPECT_EQ(h.attr(8, 55), plain_attr(8, 0));

    Harness minus;
    colour_settings(minus).keys(Key::Down, "--");
    minus.run();
    EXPECT_TRUE(shows(minus, 10, 30, "     türkise"));  // 5 - 2
    EXPECT_EQ(minus.attr(10, 30), blinking_attr(3, 2));

    Harness wrap;
    colour_settings(wrap).keys(Key::Right, "-");  // background 0 - 1
    wrap.run();
    EXPECT_TRUE(shows(wrap, 8, 55, " leuchtweißem"));
    // The stored number is 15, but the attribute has room for 7 only; the name of the colour on
    // the screen tells the two apart.
    EXPECT_EQ(wrap.attr(8, 55), blinking_attr(7, 15));

    // Sixteen steps come back to the same colour: nothing to write.
    Harness round;
    // What counts is whether the colours differ at the end, not whether a key was pressed.
    colour_settings(round).keys(std::string(16, '+'), Key::Esc);
    round.run();
    EXPECT_TRUE(back_in_setup_menu(round));
    EXPECT_EQ(round.file(kSchemeFile), "");
}

TEST(ColourSettings, EscAtOnceWritesNothingAndKeepsTheColours) {
    Harness h;
    // Colours other than the defaults, so that the check on the work area below shows that the
    // file was read and its colours kept.
    h.write_file(kSchemeFile, " 1 3 5 215 5 0 715 2 7 1");
    colour_settings(h).keys(Key::Esc);
    h.run();
    EXPECT_TRUE(back_in_setup_menu(h));
    EXPECT_EQ(h.file(kSchemeFile), " 1 3 5 215 5 0 715 2 7 1");
    EXPECT_EQ(h.attr(23, 2), plain_attr(1, 3));
    // Goes through all the screens shown, because the window would be gone again by the end of the
    // run.
    for (const Screen& screen : h.shown()) EXPECT_FALSE(shows(screen, 15, 15, "Ich schreibe"));
}

TEST(ColourSettings, AChangeIsWrittenAsOneRecordAndTheScreenComesBackInTheNewColours) {
    Harness h;
    // The surplus text after the record must disappear; a write over the old bytes without
    // shortening the file would leave it there.
    h.write_file(kSchemeFile, kDefaultSchemeText + "überzählig");
    // Work area: background 9 (light blue); menus: writing 14 (yellow).
    colour_settings(h).keys(Key::Right, std::string(9, '+'), Key::Up, Key::Left, std::string(7, '+'), Key::Esc);
    h.run();
    // Nine steps take the work background from 0 to 9. Up wraps from the first group to the menus,
    // Left goes to the writing, and seven steps take that from 7 to 14. The last four numbers are
    // thus 15, 2, 14 and 1, and the file ends with them.
    EXPECT_EQ(h.file(kSchemeFile), " 7 9 5 215 5 0 715 214 1");
    EXPECT_TRUE(back_in_setup_menu(h));
    // A background of 9 shows as 1.
    EXPECT_EQ(h.attr(23, 2), plain_attr(7, 1));
    EXPECT_EQ(h.attr(22, 1), plain_attr(7, 1));
    // Here the pair of the work area is swapped. As a writing colour the 9 keeps its fourth bit,
    // which it loses as a background.
    EXPECT_EQ(h.attr(23, 26), plain_attr(9, 7));
    EXPECT_EQ(h.attr(12, 27), plain_attr(14, 1)) << "the Setup menu in the new menu colours";
    // Groups that were not changed keep their colours.
    EXPECT_EQ(h.attr(1, 1), attrs::kCommand);
    bool window = false;
    for (const Screen& screen : h.shown())
        window = window || shows(screen, 15, 15, "Ich schreibe die Konfigurationsdatei STFARBEN.DAT...");
    EXPECT_TRUE(window);

    // The next start reads the same colours.
    open_menu(h, Menu::Projekte);
    h.run();
    EXPECT_EQ(h.attr(23, 2), plain_attr(7, 1));
}

TEST(ColourSettings, EqualColoursAreUsedUntilTheNextStart) {
    Harness h;
    // Seven steps bring the background from 0 to 7, the same as the writing.
    colour_settings(h).keys(Key::Right, std::string(7, '+'), Key::Esc);  // work area 7 on 7
    h.run();
    // The pair is written and used although nothing can be read in it; it is the next start that
    // does not accept it.
    EXPECT_EQ(h.file(kSchemeFile).substr(0, 4), " 7 7");
    EXPECT_EQ(h.attr(23, 2), plain_attr(7, 7));
    open_menu(h, Menu::Projekte);
    h.run();
    EXPECT_EQ(h.attr(23, 2), attrs::kWork) << "the next start takes the default pair";
}

TEST(ColourSettings, TheColoursChangeOnlyOnceTheFileIsWritten) {
    Harness h;
    // The write fails in both runs below, so neither may bring the new colours to the screen.
    h.faults().arm(FileOp::Write, "STFARBEN.DAT", dos::kWriteProtected, 2);
    colour_settings(h).keys(Key::Right, "+", Key::Esc);
    h.run();
    EXPECT_TRUE(shows(h, 12, 13, "Die verwendete Diskette ist schreibgeschützt! (Zeile 243)"));

    colour_settings(h).keys(Key::Right, "+", Key::Esc, Key::Esc);  // Esc in the problem box
    h.run();
    // After the failed write the file has no content, not even a part of the record.
    EXPECT_EQ(h.file(kSchemeFile), "");
    // The background had been stepped up to 1 in the editor, yet the work area still shows the old
    // pair.
    EXPECT_EQ(h.attr(23, 2), attrs::kWork);
    EXPECT_EQ(h.attr(4, 4), attrs::kTitleOpen) << "back in the Projekte menu";
}
