/*
 * Plays queued keys through the whole program and then compares the screen, its colours and the
 * files left behind. Files, faults and keys have to be in place before run_mondoklar(), because
 * the run works through what was queued. When the keys run out, the call returns with the screen
 * as it then stands, and ended() tells whether the program itself had finished. A test that
 * follows several paths therefore uses a fresh Harness for each and repeats the opening keys. The
 * paths lead through the start, the main menu, the exit question and the problem box.
 */
#include <gtest/gtest.h>

#include "files/folder_lock.h"
#include "mondoklar/mondoklar_steps.h"

namespace {

// The program expects four lines here, the first being the data path. The error tests remove,
// shorten or redirect this file.
constexpr const char* kProfile = "A:\\PROFIL.DAT";

bool exit_question_open(const Harness& h) {
    return h.text(13, 17, 47) == "Wollen Sie »MONDO-KLAR« wirklich verlassen j/n?";
}

}  // namespace

// With no keys queued the run stops at the title window, so both the frame and that window can be
// checked.
TEST(MondoklarStart, DrawsTheFrameAndTheTitleWindow) {
    Harness h;
    h.run_mondoklar();
    EXPECT_EQ(h.text(1, 1, 29), "╔══════════════════════════╤═");
    EXPECT_EQ(h.text(1, 54, 27), "╤═════════════════════════╗");
    EXPECT_EQ(h.text(2, 1, 28), "║ Klassen und Schülerdaten │");
    EXPECT_EQ(h.text(2, 29, 25), "   M O N D O - K L A R   ");
    EXPECT_EQ(h.text(2, 54, 27), "│   Version 1.2 (10/90)   ║");
    EXPECT_EQ(h.text(3, 1, 29), "╠══════════════════════════╧═");
    EXPECT_EQ(h.text(3, 54, 2), "╧═");
    EXPECT_EQ(h.text(3, 80, 1), "╣");
    EXPECT_EQ(h.text(5, 1, 3), "╟──");
    EXPECT_EQ(h.text(20, 79, 2), "─╢");
    EXPECT_EQ(h.text(22, 1, 2), "╚═");
    EXPECT_EQ(h.text(22, 80, 1), "╝");
    // These rows carry plain side walls; rows 3, 5 and 20 have a rule joining the wall and so show
    // junction signs there instead.
    for (int row : {4, 7, 19, 21}) {
        EXPECT_EQ(h.text(row, 1, 1), "║") << row;
        EXPECT_EQ(h.text(row, 80, 1), "║") << row;
    }
    // Command-line colours 5 on 2 up to the left field, brown in the middle, grey on green below.
    EXPECT_EQ(h.attr(1, 1), 0x25);
    // The high hex digit is the background and the low one the foreground, so 5 on 2 reads 0x25.
    // Row 2 changes colour with its fields, which cover columns 1 to 28, 29 to 53 and 54 to 80.
    EXPECT_EQ(h.attr(2, 27), 0x25);
    EXPECT_EQ(h.attr(2, 40), 0x26);
    EXPECT_EQ(h.attr(2, 60), 0x27);
    EXPECT_EQ(h.attr(3, 1), 0x27);
    EXPECT_EQ(h.attr(21, 1), 0x27);
    EXPECT_EQ(h.attr(21, 40), 0x27);
    // The work area in its colours, 0 on 7.
    EXPECT_EQ(h.attr(7, 2), 0x70);
    EXPECT_EQ(h.attr(19, 79), 0x70);
    EXPECT_EQ(h.attr(19, 80), 0x27);
    // The frame ends on row 22, so row 24 keeps plain grey on black.
    EXPECT_EQ(h.attr(24, 1), 0x07);

    EXPECT_EQ(h.text(6, 15, 1), "╓");
    EXPECT_EQ(h.text(18, 66, 1), "╜");
    EXPECT_EQ(h.text(6, 29, 23), "» M O N D O - K L A R «");
    EXPECT_EQ(h.text(8, 27, 29), "Der Klasseneditor Version 1.2");
    EXPECT_EQ(h.text(10, 23, 37), "zur Selvatrix-Kursplaner »SELVA-TRIX«");
    EXPECT_EQ(h.attr(8, 27), 0x1F);
    EXPECT_EQ(h.text(19, 13, 2), "  ");  // the shadow on the left
    // The window spans columns 15 to 66 and rows 6 to 18, so its shadow shows two columns to the
    // left and one row below.
    EXPECT_EQ(h.attr(19, 13), 0x00);
    EXPECT_FALSE(h.screen().cursor.visible);
    // No STFARBEN.DAT: the default pairs, and an empty file is left behind.
    EXPECT_EQ(h.file("A:\\STFARBEN.DAT"), "");
}

TEST(MondoklarStart, ColoursComeFromTheColourScheme) {
    Harness h;
    // Each pair gives the foreground first: 1 3 becomes 0x31 and 2 5 becomes 0x52. The frame
    // corner stays at 0x25, as it is without any scheme.
    h.write_file("A:\\STFARBEN.DAT", " 1 3 4 4 0 0 2 5");  // work 1 on 3, command invalid, input 2 on 5
    // The class selection has to be open, because the input colours are checked in its field on
    // row 21.
    h.keys(Key::Enter, "B").run_mondoklar();
    EXPECT_EQ(h.attr(7, 2), 0x31);
    EXPECT_EQ(h.attr(1, 1), 0x25);
    EXPECT_EQ(h.attr(21, 37), 0x52);
}

TEST(MondoklarMenu, ShowsTheMainMenuWithItsBarAndHotKeys) {
    Harness h;
    h.keys(Key::Enter).run_mondoklar();
    EXPECT_EQ(h.text(4, 32, 17), "H a u p t m e n ü");
    EXPECT_EQ(h.attr(4, 32), 0x2F);
    EXPECT_TRUE(main_menu_open(h));
    EXPECT_EQ(h.text(11, 17, 47), "   Neues Schuljahr - Schülerdaten übernehmen   ");
    EXPECT_EQ(h.text(13, 17, 47), "     Bearbeiten einer Klasse/eines Kurses      ");
    EXPECT_EQ(h.text(15, 17, 47), " Verlassen von MONDO-KLAR und Rückkehr ins DOS ");
    EXPECT_EQ(h.text(17, 34, 13), " ↓ ↑ »ENTER« ");
    EXPECT_EQ(h.text(17, 15, 1), "╚");
    EXPECT_EQ(h.text(17, 65, 1), "╝");
    // The bar in swapped colours with its hot key in the normal ones; the other hot keys swapped.
    EXPECT_EQ(h.attr(11, 17), 0x71);
    // The item text starts in column 17 after three blanks, so its N stands in column 20. In the
    // same way B stands in column 22 and V in column 18. The bar is 47 columns wide and ends at
    // 63, which makes 64 the first column outside it.
    EXPECT_EQ(h.attr(11, 20), 0x17);
    EXPECT_EQ(h.attr(11, 63), 0x71);
    EXPECT_EQ(h.attr(11, 64), 0x17);
    EXPECT_EQ(h.attr(13, 21), 0x17);
    EXPECT_EQ(h.attr(13, 22), 0x71);
    EXPECT_EQ(h.attr(15, 18), 0x71);
    EXPECT_EQ(h.attr(15, 19), 0x17);
}

TEST(MondoklarMenu, ArrowsWrapAroundAndTheBarFollows) {
    struct Case {
        std::vector<Key> keys;
        int bar_row;
    };
    for (const Case& c :
         {Case{{Key::Up}, 15}, Case{{Key::Down}, 13}, Case{{Key::Up, Key::Down}, 11},
          Case{{Key::Down, Key::Down, Key::Down}, 11}, Case{{Key::Left, Key::F1, Key::character('x')}, 11}}) {
        Harness h;
        h.keys(Key::Enter);
        for (const Key& key : c.keys) h.keys(key);
        h.run_mondoklar();
        // Column 19 holds no hot key in any of the three items, so its colour depends on the bar
        // alone.
        for (int row : {11, 13, 15}) EXPECT_EQ(h.attr(row, 19), row == c.bar_row ? 0x71 : 0x17) << c.bar_row;
    }
}

TEST(MondoklarMenu, HotKeysAndEnterChooseAtOnce) {
    Harness b;
    b.keys(Key::Enter, "b").run_mondoklar();
    EXPECT_EQ(b.text(4, 18, 46), "Auswahl der/des zu bearbeitenden Klasse/Kurses");

    Harness enter;
    // Down moves to the second item, so Enter has to open the same selection as the hot key b.
    enter.keys(Key::Enter, Key::Down, Key::Enter).run_mondoklar();
    EXPECT_EQ(enter.text(4, 18, 46), "Auswahl der/des zu bearbeitenden Klasse/Kurses");

    Harness n;
    n.keys(Key::Enter, "N").run_mondoklar();
    EXPECT_EQ(n.text(4, 19, 43), "Schülerdaten für neues Schuljahr übernehmen");

    Harness v;
    v.keys(Key::Enter, "v").run_mondoklar();
    EXPECT_TRUE(exit_question_open(v));
}

TEST(MondoklarExit, AsksBeforeLeavingAndAnyKeyButJReturns) {
    Harness h;
    h.keys(Key::Enter, Key::Esc).run_mondoklar();
    EXPECT_TRUE(exit_question_open(h));
    EXPECT_EQ(h.text(11, 30, 20), " Sicherheitsabfrage ");
    EXPECT_EQ(h.text(15, 15, 1), "╚");
    EXPECT_EQ(h.attr(13, 17), 0x1F);

    Harness back;
    // The Down after n is taken by the menu again and moves the bar from row 11 to row 13.
    back.keys(Key::Enter, Key::Esc, "n", Key::Down).run_mondoklar();
    EXPECT_FALSE(back.ended());
    EXPECT_TRUE(main_menu_open(back));
    EXPECT_EQ(back.attr(13, 19), 0x71);  // the menu starts afresh on its first item

    Harness leave;
    leave.keys(Key::Enter, Key::Esc, "j").run_mondoklar();
    EXPECT_TRUE(leave.ended());
    // Leaving through the question clears the screen to grey on black, unlike Esc in the problem
    // box.
    EXPECT_EQ(leave.row(1), std::string(80, ' '));
    EXPECT_EQ(leave.attr(1, 1), 0x07);

    Harness via_item;
    // Up wraps from the first item to the last, which asks the same question as Esc; the capital J
    // is accepted too.
    via_item.keys(Key::Enter, Key::Up, Key::Enter, "J").run_mondoklar();
    EXPECT_TRUE(via_item.ended());
}

TEST(MondoklarErrors, AMissingProfileShowsTheProblemBoxUntilEnterFindsIt) {
    Harness h;
    h.remove(kProfile);
    h.run_mondoklar();
    EXPECT_EQ(h.text(11, 4, 1), "╔");
    EXPECT_EQ(h.text(11, 77, 1), "╗");
    EXPECT_EQ(h.text(11, 36, 9), " Problem ");
    EXPECT_EQ(h.text(12, 6, 70), "Die bezeichnete Datei ist auf der Diskette/Festplatte nicht zu finden!");
    EXPECT_EQ(h.text(13, 11, 60), "»ENTER« für einen neuen Versuch, mit »ESC« Programm beenden.");
    EXPECT_EQ(h.text(14, 4, 1), "╚");
    EXPECT_EQ(h.attr(12, 6), 0x2F);

    // Other keys are ignored; Enter tries the same step again.
    Harness retry;
    // No Enter is queued here, so the box must still be open after the two ignored keys.
    retry.faults().arm(FileOp::Open, "PROFIL", dos::kFileNotFound);
    retry.keys("x", Key::F1).run_mondoklar();
    EXPECT_EQ(retry.text(12, 6, 70), "Die bezeichnete Datei ist auf der Diskette/Festplatte nicht zu finden!");
    Harness found;
    found.faults().arm(FileOp::Open, "PROFIL", dos::kFileNotFound);
    // The fault strikes the first attempt and not the second. The first Enter repeats the opening
    // of the profile, the second one closes the title window.
    found.keys("x", Key::F1, Key::Enter, Key::Enter).run_mondoklar();
    EXPECT_TRUE(main_menu_open(found));
}

TEST(MondoklarErrors, EscEndsAtOnceWithoutClearingTheScreen) {
    Harness h;
    h.remove(kProfile);
    h.keys(Key::Esc).run_mondoklar();
    EXPECT_TRUE(h.ended());
    EXPECT_EQ(h.text(2, 29, 25), "   M O N D O - K L A R   ");
    // The title window is drawn before the profile is read, so its heading is still visible above
    // the box.
    EXPECT_EQ(h.text(6, 29, 23), "» M O N D O - K L A R «");
}

TEST(MondoklarErrors, AProfileWithoutAllFourLinesIsAnError) {
    Harness h;
    // The file ends after two of the four lines, so it opens properly and fails while being read.
    h.write_file(kProfile, "A:\\DATEN\\\r\nKopf\r\n");
    h.run_mondoklar();
    EXPECT_EQ(h.text(12, 25, 32), "Der Fehler # 62 ist aufgetreten!");
    // The box leaves two columns on either side of its longer line. Here that is the 60-column
    // prompt, giving columns 9 to 72; the 70-column message about the missing file widens it to 4
    // to 77.
    EXPECT_EQ(h.text(11, 9, 1), "╔");
    EXPECT_EQ(h.text(11, 72, 1), "╗");
}

TEST(MondoklarErrors, TheDataPathMustExistAndAMissingCounterFileIsCreatedEmpty) {
    Harness h;
    // All four lines are present, so the profile itself is accepted and the folder is what fails,
    // after the title window has been closed.
    h.write_file(kProfile, "C:\\FEHLT\\\r\nKopf\r\n 5 \r\n 13 \r\n");
    h.keys(Key::Enter).run_mondoklar();
    EXPECT_EQ(h.text(12, 21, 41), "Der eingestellte Suchweg existiert nicht!");
    EXPECT_EQ(h.text(11, 9, 1), "╔");

    Harness fresh;
    EXPECT_FALSE(fresh.exists(kCounterFile));
    fresh.keys(Key::Enter).run_mondoklar();
    EXPECT_TRUE(main_menu_open(fresh));
    EXPECT_EQ(fresh.file(kCounterFile), "");
}

TEST(MondoklarErrors, EachErrorNumberHasItsMessage) {
    struct Case {
        int number;
        std::string message;
    };
    // The profile is opened during the start, so a fault there brings up the box without any keys.
    // Numbers 25 and 27 share one text, and 5, 7 and 54 fall back to the general wording with the
    // number in it.
    for (const Case& c :
         {Case{71, "Das Diskettenlaufwerk ist nicht bereit!"}, Case{61, "Die verwendete Diskette/Festplatte ist voll!"},
          Case{70, "Die verwendete Diskette ist schreibgeschützt!"},
          Case{25, "Der Zugriff auf den Drucker ist gestört! (OFFLINE? Kein Papier?)"},
          Case{68, "Der Zugriff auf das Peripheriegerät ist unmöglich!"},
          Case{75, "Die angesprochenen Dateien sind zugriffsgeschützt!"}, Case{7, "Der Fehler # 7 ist aufgetreten!"},
          Case{67, "Das Hauptverzeichnis der Diskette/Festplatte ist voll!"},
          Case{72, "Die verwendete Diskette/Festplatte ist physisch defekt!"},
          Case{76, "Der eingestellte Suchweg existiert nicht!"},
          Case{27, "Der Zugriff auf den Drucker ist gestört! (OFFLINE? Kein Papier?)"},
          // Numbers SELVA-TRIX words and MONDO-KLAR does not.
          Case{5, "Der Fehler # 5 ist aufgetreten!"}, Case{54, "Der Fehler # 54 ist aufgetreten!"}}) {
        Harness h;
        h.faults().arm(FileOp::Open, "PROFIL", c.number);
        h.run_mondoklar();
        // The message is searched for within the row, because its starting column shifts with its
        // length.
        EXPECT_EQ(h.row(12).find(c.message) != std::string::npos, true) << c.number << "\n" << h.dump();
    }
}

TEST(MondoklarStart, ADataPathWithoutItsClosingBackslashIsTheFolderAsInSelvatrix) {
    Harness h;
    h.students({{"Abel", "Bert", "5a"}, {"Zorn", "Carla", "5a"}});
    // Simply joining path and file name would give A:\DATENANZAHL.DAT in the root folder, so the
    // test also checks that no such files appear.
    h.write_file(kProfile, "A:\\DATEN\r\nKopf\r\n 5 \r\n 13 \r\n");
    h.keys(Key::Enter, "b", "5a", Key::Enter).run_mondoklar();
    EXPECT_EQ(h.text(6, 2, 17), "     1 Abel, Bert");
    EXPECT_EQ(h.text(7, 2, 18), "     2 Zorn, Carla");
    EXPECT_FALSE(h.exists("A:\\DATENANZAHL.DAT"));
    EXPECT_FALSE(h.exists("A:\\DATENSCHUELER.DAT"));
}

TEST(MondoklarStart, ADataFolderAnotherProgramHoldsEndsTheStartAndChangesNothing) {
    Harness h;
    h.students({{"Abel", "Bert", "5a"}});
    h.write_file("A:\\STFARBEN.DAT", "");
    std::string before = h.file(kStudentFile) + h.file(kCounterFile);
    // Drive A: is the folder A below the harness root. The lock object lives until the end of the
    // test and so covers the whole run.
    OtherProgramLock other(h.root() / "A" / "DATEN");
    try {
        h.keys(Key::Enter).run_mondoklar();
        // Getting past the run means that the lock was ignored, which has to count as a failure.
        ADD_FAILURE() << "started";
    } catch (const FolderBusy& busy) {
        EXPECT_EQ(std::string(busy.what()),
                  "Mit A:\\DATEN\\ arbeitet schon SELVA-TRIX, MONDO-KLAR oder "
                  "selvatrix-tool; bitte erst dieses Programm beenden.");
    }
    EXPECT_EQ(h.file(kStudentFile) + h.file(kCounterFile), before);
}
