/*
 * Creating a data path through the "z" entry of the "Datenpfad" menu is played here as a script of
 * keys. The keys are queued first, h.run() works them off, and the checks then read the last
 * screen, the host folders below h.root() and A:\PROFIL.DAT. Since a run shows the state its last
 * key leaves, a test that looks at two moments of one dialogue uses a second Harness with another
 * script. Besides the normal course, the tests cover an existing folder, refused entries, a
 * missing parent folder and Esc.
 */
#include <gtest/gtest.h>

#include "paths/path_steps.h"

namespace fs = std::filesystem;

namespace {

// Only queues keys: the caller may add answers for the windows that follow, and nothing happens
// before h.run().
void create(Harness& h, const char* typed) {
    datenpfad(h, "z");
    h.keys(typed, Key::Enter);
}

bool path_exists_window_open(const Harness& h) {
    return frame_at(h, 14, 9, 4, 63) && shows(h, 14, 36, " Problem ") &&
           shows(h, 15, 11, "Ein Pfad mit der angegebenen Bezeichnung existiert bereits.") &&
           shows(h, 16, 13, kRetryOrNewEntry);
}

}  // namespace

TEST(CreatePath, AsksForTheNewPathInAnEmptyField) {
    Harness h;
    datenpfad(h, "z");
    h.run();
    EXPECT_TRUE(shows(h, 7, 28, "ZUSÄTZLICHEN PFAD ANLEGEN"));
    EXPECT_TRUE(shows(h, 21, 20, "Mit »ESC« ins Menü des Datenpfad-Managers."));
    EXPECT_TRUE(shows(h, 10, 4, "Geben Sie die Bezeichung des neuen Pfades ein:"));
    EXPECT_EQ(h.attr(10, 4), attrs::kWork);
    EXPECT_TRUE(row_is_blank(h, 12, 4, 54));
    // The attribute is foreground + 16 * background: 1 + 16 * 7 is blue on grey. The field is 54
    // cells wide, columns 4 to 57, so both of its ends are checked.
    EXPECT_EQ(h.attr(12, 4), 1 + 16 * 7);
    EXPECT_EQ(h.attr(12, 57), 1 + 16 * 7);
    EXPECT_EQ(h.screen().cursor.row, 12);
    EXPECT_EQ(h.screen().cursor.column, 4);
}

TEST(CreatePath, ANewFolderIsMadeAndMadeCurrentOnJ) {
    Harness h;
    create(h, "c:\\neu");
    h.keys("j");
    h.run();
    EXPECT_TRUE(fs::is_directory(h.root() / "C" / "NEU"));
    EXPECT_TRUE(is_open(h, Menu::Datenpfad));
    EXPECT_TRUE(shows(h, 23, 26, "C:\\NEU\\ "));
    EXPECT_EQ(h.text(25, 1, 80), " Projekte:   0        Schüler:    0        Wünsche:    0        Zugeteilt:    0 ");
    EXPECT_EQ(h.file("A:\\PROFIL.DAT"), profile_with_path("C:\\NEU\\"));
    EXPECT_EQ(h.file("C:\\NEU\\ANZAHL.DAT"), "");  // created empty by the reload
    // No file of this name may be left behind in the new folder.
    EXPECT_FALSE(h.exists("C:\\NEU\\XXXXXXXX.XXX"));

    ASSERT_EQ(h.shown().size(), 1u);  // the wait window, while the folder was made
    const Screen& waiting = h.shown().front();
    EXPECT_EQ(waiting.text(15, 25, 32), cp("Bitte warten Sie einen Moment..."));
    EXPECT_EQ(waiting.text(16, 25, 32), cp("... ich schreibe den neuen Pfad."));
    EXPECT_EQ(waiting.text(14, 23, 1), cp("┌"));
    EXPECT_EQ(waiting.attr(15, 25), 15 + 16 * 1);
    // The entry is already normalised while the wait window stands: 7 characters of path and 47
    // blanks fill the 54 cells of the field.
    EXPECT_EQ(waiting.text(12, 4, 54), cp("C:\\NEU\\") + Text(47, ' '));
}

TEST(CreatePath, AskedWhetherTheNewPathBecomesCurrent) {
    Harness h;
    create(h, "C:\\NEU");
    h.run();
    // The script ends at the open question, so the folder found below was made before any answer
    // was given.
    EXPECT_TRUE(frame_at(h, 15, 6, 3, 69, "┌┐└┘"));
    EXPECT_TRUE(shows(h, 16, 8, "Soll der neue Pfad als aktueller Zugriffspfad gesetzt werden j/n?"));
    EXPECT_EQ(h.attr(16, 8), attrs::kHint);
    EXPECT_TRUE(fs::is_directory(h.root() / "C" / "NEU"));

    // Any key but J keeps the current path.
    Harness no;
    create(no, "C:\\NEU");
    no.keys("n");
    no.run();
    EXPECT_TRUE(is_open(no, Menu::Datenpfad));
    EXPECT_TRUE(fs::is_directory(no.root() / "C" / "NEU"));
    EXPECT_TRUE(shows(no, 23, 26, "A:\\DATEN\\ "));
    EXPECT_EQ(no.file("A:\\PROFIL.DAT"), profile_with_path("A:\\DATEN\\"));
    // The folder stays after "n", but it is empty: ANZAHL.DAT appears there when the path is made
    // current, not when the folder is made.
    EXPECT_TRUE(fs::is_empty(no.root() / "C" / "NEU"));
}

TEST(CreatePath, AnExistingPathIsReportedAndEditedAgain) {
    Harness h;
    fs::create_directories(h.root() / "C" / "NEU");
    write_host_file(h.root() / "C" / "NEU" / "ANZAHL.DAT", "   7");
    // "c:neu" has neither a backslash after the drive nor one at the end; it still has to be
    // recognised as C:\NEU\.
    create(h, "c:neu");
    h.keys("x");  // any key but Esc probes again
    h.run();
    EXPECT_TRUE(path_exists_window_open(h));
    EXPECT_EQ(h.attr(15, 11), attrs::kError);

    Harness edit;
    fs::create_directories(edit.root() / "C" / "NEU");
    create(edit, "c:neu");
    edit.keys(Key::Esc);
    edit.run();
    EXPECT_FALSE(frame_at(edit, 14, 9, 4, 63));
    EXPECT_TRUE(shows(edit, 12, 4, "C:\\NEU\\ "));  // the normalised path to edit
    EXPECT_EQ(edit.screen().cursor.row, 12);
    EXPECT_EQ(host_bytes(h.root() / "C" / "NEU" / "ANZAHL.DAT"), "   7");
}

TEST(CreatePath, RefusedEntriesAreEditedAgain) {
    for (const char* typed : {"", "G:\\NEU", "9", "C:\\NEU\\..\\..", "C:\\..\\A"}) {
        SCOPED_TRACE(typed);
        Harness h;
        create(h, typed);
        h.run();
        EXPECT_EQ(h.screen().cursor.row, 12);
        EXPECT_FALSE(frame_at(h, 15, 6, 3, 69, "┌┐└┘"));
        EXPECT_TRUE(fs::is_empty(h.root() / "C"));
        // Drive A keeps its three entries; a folder made there by mistake, such as A:\NEU, would
        // be a fourth.
        EXPECT_EQ(std::distance(fs::directory_iterator(h.root() / "A"), fs::directory_iterator()), 3);
    }
}

TEST(CreatePath, OnlyTheLastFolderIsMade) {
    Harness h;
    create(h, "C:\\OBEN\\NEU");
    h.run();
    // OBEN is missing, so making NEU inside it fails. The error text stands in row 12, and the
    // parent is not made on the way.
    EXPECT_NE(h.row(12).find("Der eingestellte Suchweg existiert nicht! (Zeile 703)"), std::string::npos) << h.dump();
    EXPECT_FALSE(fs::exists(h.root() / "C" / "OBEN"));
}

TEST(CreatePath, EscReturnsToTheMenu) {
    Harness h;
    datenpfad(h, "z");
    h.keys("C:\\NEU", Key::Esc);
    h.run();
    EXPECT_TRUE(is_open(h, Menu::Datenpfad));
    EXPECT_FALSE(fs::exists(h.root() / "C" / "NEU"));
}
