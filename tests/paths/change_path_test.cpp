/*
 * Plays key sequences into the Datenpfad function that edits the current path and checks where it
 * ends: screen, cursor, PROFIL.DAT and the counters on the bottom line. change_to queues a path
 * and Enter, a test may add further keys, and run then plays them. The screen is checked after run
 * has ended, so a longer sequence starts again in a Harness of its own. Drives are folders under
 * the harness root, which is how a test supplies a path or lets it be missing.
 */
#include <gtest/gtest.h>

#include "paths/path_steps.h"

namespace fs = std::filesystem;

namespace {

// Into "Aktuellen Pfad ändern", the start text "A:\DATEN\" cleared, `typed` entered.
void change_to(Harness& h, const char* typed) {
    datenpfad(h, "a");
    // 9 is the length of A:\DATEN\; with a longer start path the rest of it would stay in the
    // field and mix with what is typed.
    clear_field(h, 9);
    h.keys(typed, Key::Enter);
}

bool change_help_open(const Harness& h) {
    return frame_at(h, 9, 13, 10, 55, "╓╖╙╜") && shows(h, 9, 15, " Hilfe ") &&
           shows(h, 9, 43, " Aktuellen Pfad ändern ");
}

bool missing_path_open(const Harness& h) {
    // 5 rows high, against 4 for the window of a drive that is not ready; both start at row 14,
    // column 12 under the same title.
    return frame_at(h, 14, 12, 5, 58) && shows(h, 14, 36, " Problem ") &&
           shows(h, 15, 20, "Der eingestellte Pfad ist auf der aktuellen") &&
           shows(h, 16, 26, "Diskette/Platte nicht angelegt.") && shows(h, 17, 14, kRetryOrNewEntry) &&
           h.attr(15, 20) == attrs::kError;
}

}  // namespace

TEST(ChangePath, EditsThePathOnTheStatusLineUnderItsHelp) {
    Harness h;
    datenpfad(h, "a");
    h.run();
    EXPECT_TRUE(shows(h, 7, 30, "AKTUELLEN PFAD ÄNDERN"));
    EXPECT_TRUE(shows(h, 21, 20, "Mit »ESC« ins Menü des Datenpfad-Managers."));
    EXPECT_EQ(h.attr(21, 20), attrs::kCommand);
    EXPECT_TRUE(change_help_open(h));
    // Text attribute byte: foreground 15, background 1.
    EXPECT_EQ(h.attr(9, 13), 15 + 16 * 1);
    EXPECT_TRUE(shows(h, 11, 15, "Der aktuelle Datenpfad ist diejenige Adresse, unter"));
    EXPECT_TRUE(shows(h, 12, 15, "der »SELVA-TRIX« nach den von Ihnen erfaßten und zu"));
    EXPECT_TRUE(shows(h, 13, 15, "verarbeitenden Daten sucht. "));
    EXPECT_TRUE(shows(h, 14, 15, "Die Bezeichnung des  aktuellen  Datenpfades muß mit"));
    EXPECT_TRUE(shows(h, 15, 15, "einem  der Laufwerksbuchstaben A-F beginnen und mit"));
    EXPECT_TRUE(shows(h, 16, 15, "einem invertierten Querstrich (ASCII 92) enden.    "));
    EXPECT_TRUE(shows(h, 23, 26, "A:\\DATEN\\ "));
    EXPECT_EQ(h.attr(23, 26), attrs::kWorkInverted);
    EXPECT_EQ(h.attr(23, 79), attrs::kWorkInverted);
    EXPECT_EQ(h.screen().cursor.row, 23);
    EXPECT_EQ(h.screen().cursor.column, 26);
}

TEST(ChangePath, AnExistingPathBecomesCurrentWithItsCountersAndTheProfile) {
    Harness h;
    fs::create_directories(h.root() / "C" / "Kurs");
    write_host_file(h.root() / "C" / "Kurs" / "ANZAHL.DAT", "   3  12   9   4");
    // Lower case and a forward slash are taken: c:/kurs becomes C:\KURS\, with the closing
    // backslash added, and still finds the folder Kurs.
    change_to(h, "c:/kurs");
    h.run();
    EXPECT_TRUE(is_open(h, Menu::Datenpfad)) << h.dump();
    EXPECT_TRUE(shows(h, 23, 26, "C:\\KURS\\ "));
    EXPECT_EQ(h.text(25, 1, 80), " Projekte:   3        Schüler:   12        Wünsche:    9        Zugeteilt:    4 ");
    EXPECT_EQ(h.file("A:\\PROFIL.DAT"), profile_with_path("C:\\KURS\\"));
    // The probe's file must not stay behind in the folder it tested.
    EXPECT_FALSE(h.exists("C:\\KURS\\XXXXXXXX.XXX"));
    EXPECT_TRUE(row_is_blank(h, 21, 1, 80));
}

TEST(ChangePath, RefusedEntriesAreEditedAgainAndChangeNothing) {
    // In turn: no text, a digit as drive, a drive beyond F, no colon, and paths with a . or ..
    // part.
    for (const char* typed : {"", "1:\\DATEN", "G:\\DATEN", "z", "C:\\..", "A:\\DATEN\\..\\..", "C:\\.\\KURS"}) {
        SCOPED_TRACE(typed);
        Harness h;
        change_to(h, typed);
        h.run();
        EXPECT_TRUE(change_help_open(h));
        EXPECT_TRUE(shows(h, 23, 26, "A:\\DATEN\\ "));
        EXPECT_EQ(h.screen().cursor.row, 23);
        EXPECT_TRUE(shows(h, 21, 20, "Mit »ESC«"));
        EXPECT_EQ(h.file("A:\\PROFIL.DAT"), profile_with_path("A:\\DATEN\\"));
    }
}

TEST(ChangePath, AMissingPathIsProbedAgainOrEditedAgain) {
    Harness h;
    change_to(h, "C:\\FEHLT");
    h.run();
    EXPECT_TRUE(missing_path_open(h));
    EXPECT_TRUE(shows(h, 23, 26, "C:\\FEHLT\\ "));  // current at once, before the probe

    // Enter probes again: after the folder appears, it is taken.
    Harness again;
    change_to(again, "C:\\FEHLT");
    // The folder appears when the Action's turn comes in the key queue, after the first probe has
    // failed and before Enter starts the second.
    again.keys(Action{[&] { fs::create_directories(again.root() / "C" / "FEHLT"); }}, Key::Enter);
    again.run();
    EXPECT_TRUE(is_open(again, Menu::Datenpfad));
    EXPECT_EQ(again.file("A:\\PROFIL.DAT"), profile_with_path("C:\\FEHLT\\"));

    // Esc edits again, from the path that failed.
    Harness edit;
    change_to(edit, "C:\\FEHLT");
    edit.keys(Key::Esc);
    edit.run();
    EXPECT_TRUE(change_help_open(edit));
    // Unlike a refused entry, which brings back A:\DATEN\, a missing path stays in the field for
    // correction.
    EXPECT_TRUE(shows(edit, 23, 26, "C:\\FEHLT\\ "));
    EXPECT_TRUE(row_is_blank(edit, 21, 1, 80));
}

TEST(ChangePath, EscAfterAFailedProbeKeepsTheConfirmedPath) {
    Harness h;
    h.counters(2, 5, 0, 0);
    change_to(h, "C:\\FEHLT");
    h.keys(Key::Esc, Key::Esc);
    h.run();
    EXPECT_TRUE(is_open(h, Menu::Datenpfad));
    EXPECT_TRUE(shows(h, 23, 26, "A:\\DATEN\\ "));
    EXPECT_EQ(h.file("A:\\PROFIL.DAT"), profile_with_path("A:\\DATEN\\"));

    // The next function works in the confirmed folder with its counters.
    Harness next;
    next.counters(2, 5, 0, 0);
    change_to(next, "C:\\FEHLT");
    next.keys(Key::Esc, Key::Esc, "a");
    next.run();
    EXPECT_TRUE(shows(next, 23, 26, "A:\\DATEN\\ "));
    // Columns 12 to 14 hold the project count, the 2 set by counters above.
    EXPECT_TRUE(shows(next, 25, 12, "  2"));
}

TEST(ChangePath, TheProbeNeverReplacesAFileOfItsName) {
    Harness h;
    fs::create_directories(h.root() / "C" / "KURS");
    // A file of the user's that happens to have the probe's name; its content must survive the
    // test of the folder.
    write_host_file(h.root() / "C" / "KURS" / "XXXXXXXX.XXX", "wichtig");
    change_to(h, "C:\\KURS");
    h.run();
    EXPECT_TRUE(is_open(h, Menu::Datenpfad));
    EXPECT_EQ(host_bytes(h.root() / "C" / "KURS" / "XXXXXXXX.XXX"), "wichtig");
    EXPECT_EQ(h.file("A:\\PROFIL.DAT"), profile_with_path("C:\\KURS\\"));
}

TEST(ChangePath, DriveNotReadyAsksForTheDiskette) {
    Harness h;
    change_to(h, "B:\\KURS");
    h.run();
    EXPECT_TRUE(frame_at(h, 14, 12, 4, 58));
    EXPECT_TRUE(shows(h, 14, 36, " Problem "));
    EXPECT_TRUE(shows(h, 15, 22, "Das Diskettenlaufwerk ist nicht bereit."));
    EXPECT_TRUE(shows(h, 16, 14, "»ENTER« für einen neuen Versuch, »ESC« zur Neueingabe."));
    EXPECT_EQ(h.attr(15, 22), attrs::kError);

    // Any key but Esc tries again: the diskette is in now.
    Harness retry;
    change_to(retry, "B:\\KURS");
    retry.keys(Action{[&] { fs::create_directories(retry.root() / "B" / "KURS"); }}, "x");
    retry.run();
    EXPECT_TRUE(is_open(retry, Menu::Datenpfad));
    EXPECT_TRUE(shows(retry, 23, 26, "B:\\KURS\\ "));
    EXPECT_EQ(retry.file("A:\\PROFIL.DAT"), profile_with_path("B:\\KURS\\"));

    // Esc gives the test up and edits again.
    Harness give_up;
    change_to(give_up, "B:\\KURS");
    give_up.keys(Key::Esc);
    give_up.run();
    EXPECT_TRUE(change_help_open(give_up));
    // The two windows overlap, and change_help_open looks for the help's frame and titles alone,
    // so the closed window is checked for separately.
    EXPECT_FALSE(frame_at(give_up, 14, 12, 4, 58));
}
