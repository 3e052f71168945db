/*
 * Deleting a data path through the "l" entry of the "Datenpfad" menu is tested with real folders
 * below h.root(). A typed path passes the entry check, a check that it exists and the question
 * j/n, before files and folder go. The tests follow that course and stop it at different points,
 * then look at what is left on the host. They also check what becomes of the current path in
 * A:\PROFIL.DAT, and that links do not lead the deletion into other folders.
 */
#include <gtest/gtest.h>

#include "paths/path_steps.h"

namespace fs = std::filesystem;

namespace {

// Leaves the script at the j/n question if the path is accepted; the answer has to be queued by
// the caller before h.run().
void delete_path(Harness& h, const char* typed) {
    datenpfad(h, "l");
    h.keys(typed, Key::Enter);
}

// C:\PW\ with the files of a data folder.
fs::path pw_data_folder(Harness& h) {
    fs::path folder = h.root() / "C" / "PW";
    fs::create_directories(folder);
    write_host_file(folder / "ANZAHL.DAT", "   1   2   0   0");
    // The fill bytes make the file recognisable, so a test can tell later that it is still there
    // with its contents unchanged.
    write_host_file(folder / "SCHUELER.DAT", std::string(126, 's'));
    write_host_file(folder / "HINWEIS.TXT", std::string(76, 'h'));
    return folder;
}

bool deletion_question_open(const Harness& h) {
    return frame_at(h, 15, 17, 3, 47, "┌┐└┘") && shows(h, 15, 32, " Kontrollabfrage ") &&
           shows(h, 16, 19, "Soll der Pfad wirklich gelöscht werden j/n?");
}

}  // namespace

TEST(DeletePath, AsksWhichPathAndWhetherReally) {
    Harness h;
    pw_data_folder(h);
    delete_path(h, "c:\\pw");
    h.run();
    EXPECT_TRUE(shows(h, 7, 35, "PFAD LÖSCHEN"));
    EXPECT_TRUE(shows(h, 21, 20, "Mit »ESC« ins Menü des Datenpfad-Managers."));
    EXPECT_TRUE(shows(h, 10, 4, "Welcher Pfad soll gelöscht werden?"));
    EXPECT_TRUE(shows(h, 12, 4, "C:\\PW\\ "));
    EXPECT_EQ(h.attr(12, 4), 1 + 16 * 7);
    EXPECT_TRUE(deletion_question_open(h));
    EXPECT_EQ(h.attr(16, 19), attrs::kHint);
}

TEST(DeletePath, JDeletesTheFilesAndTheFolder) {
    Harness h;
    pw_data_folder(h);
    // A file in the parent folder, to show that the deletion stays inside C:\PW.
    write_host_file(h.root() / "C" / "BLEIBT.DAT", "bleibt");
    delete_path(h, "c:\\pw");
    h.keys("j");
    h.run();
    EXPECT_TRUE(is_open(h, Menu::Datenpfad));
    EXPECT_FALSE(fs::exists(h.root() / "C" / "PW"));
    EXPECT_EQ(host_bytes(h.root() / "C" / "BLEIBT.DAT"), "bleibt");
    EXPECT_TRUE(shows(h, 23, 26, "A:\\DATEN\\ "));
    // C:\PW was not the current path, so the profile keeps A:\DATEN\.
    EXPECT_EQ(h.file("A:\\PROFIL.DAT"), profile_with_path("A:\\DATEN\\"));

    ASSERT_EQ(h.shown().size(), 1u);
    EXPECT_EQ(h.shown().front().text(15, 25, 32), cp("Bitte warten Sie einen Moment..."));
    // The eight blanks at the end fill the text to the 32 columns of the line above it.
    EXPECT_EQ(h.shown().front().text(16, 25, 32), cp("... ich lösche den Pfad.        "));

    // An empty folder goes as well.
    Harness empty;
    fs::create_directories(empty.root() / "C" / "LEER");
    delete_path(empty, "C:\\LEER");
    empty.keys("J");
    empty.run();
    EXPECT_TRUE(is_open(empty, Menu::Datenpfad));
    EXPECT_FALSE(fs::exists(empty.root() / "C" / "LEER"));
}

TEST(DeletePath, AnyKeyButJDeletesNothing) {
    // Small "j" and capital "J" are shown to delete in the test above; here a plain no, another
    // letter and a blank must leave the files as they are.
    for (const char* answer : {"n", "x", " "}) {
        Harness h;
        fs::path folder = pw_data_folder(h);
        delete_path(h, "C:\\PW");
        h.keys(answer);
        h.run();
        EXPECT_TRUE(is_open(h, Menu::Datenpfad));
        EXPECT_EQ(host_bytes(folder / "SCHUELER.DAT"), std::string(126, 's'));
        EXPECT_EQ(host_bytes(folder / "ANZAHL.DAT"), "   1   2   0   0");
    }
}

TEST(DeletePath, DeletingTheCurrentPathFallsBackToA) {
    Harness h;
    // Counters in the root of drive A, different from zero, so that the status line can show
    // whether the data there was loaded after the fall back.
    write_host_file(h.root() / "A" / "ANZAHL.DAT", "   4   6   5   0");
    // Made and made current through the menu, then deleted.
    datenpfad(h, "z");
    h.keys("C:\\NEU", Key::Enter, "j");
    // The menu is open again after the first "j", so the hot letter "l" is enough. datenpfad()
    // would start from the title window once more.
    h.keys("l", "C:\\NEU", Key::Enter, "j");
    h.run();
    EXPECT_FALSE(fs::exists(h.root() / "C" / "NEU"));
    EXPECT_TRUE(is_open(h, Menu::Datenpfad));
    EXPECT_TRUE(shows(h, 23, 26, "A:\\ "));
    // The numbers come from A:\ANZAHL.DAT, four fields of four characters: "   4   6   5   0"
    // gives 4, 6, 5 and 0.
    EXPECT_EQ(h.text(25, 1, 80), " Projekte:   4        Schüler:    6        Wünsche:    5        Zugeteilt:    0 ");
    EXPECT_EQ(h.file("A:\\PROFIL.DAT"), profile_with_path("A:\\"));
}

TEST(DeletePath, TheCurrentPathIsFoundAsAFolderNotAsText) {
    Harness h;
    fs::path folder = pw_data_folder(h);
    h.write_file("A:\\PROFIL.DAT", profile_with_path("c:\\Pw\\.\\"));
    delete_path(h, "C:\\PW");
    h.keys("j");
    h.run();
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(shows(h, 23, 26, "A:\\ "));
    EXPECT_EQ(h.file("A:\\PROFIL.DAT"), profile_with_path("A:\\"));
}

TEST(DeletePath, DriveRootsAndDotFoldersAreRefused) {
    for (const char* typed : {"A:\\", "a", "C:", "C:\\PW\\..", "C:\\PW\\..\\..", "C:\\PW\\.", "C:\\\\"}) {
        SCOPED_TRACE(typed);
        Harness h;
        fs::path folder = pw_data_folder(h);
        delete_path(h, typed);
        // The "j" would confirm a question opened by mistake, so a missing refusal shows up as
        // lost files and not just as a window.
        h.keys("j");
        h.run();
        EXPECT_FALSE(deletion_question_open(h));
        EXPECT_EQ(h.screen().cursor.row, 12);
        EXPECT_EQ(host_bytes(folder / "SCHUELER.DAT"), std::string(126, 's'));
        EXPECT_TRUE(fs::exists(h.root() / "A" / "PROFIL.DAT"));
        EXPECT_TRUE(fs::is_directory(h.root() / "A" / "DATEN"));
    }
}

TEST(DeletePath, AMissingPathIsReported) {
    Harness h;
    delete_path(h, "C:\\FEHLT");
    h.run();
    // No key follows the entry, so the box that reports the missing path is still open.
    EXPECT_TRUE(frame_at(h, 14, 12, 5, 58));
    EXPECT_TRUE(shows(h, 15, 20, "Der eingestellte Pfad ist auf der aktuellen"));

    Harness edit;
    delete_path(edit, "C:\\FEHLT");
    edit.keys(Key::Esc);
    edit.run();
    EXPECT_FALSE(frame_at(edit, 14, 12, 5, 58));
    // Esc closes the box and leads back to the entry, where the path stands in its normalised
    // form.
    EXPECT_TRUE(shows(edit, 12, 4, "C:\\FEHLT\\ "));
    EXPECT_EQ(edit.screen().cursor.row, 12);
}

TEST(DeletePath, NothingOutsideTheFolderIsTouchedThroughLinks) {
    Harness h;
    fs::path folder = pw_data_folder(h);
    fs::path outside = h.root() / "C" / "ANDERS";
    fs::create_directories(outside);
    write_host_file(outside / "SCHUELER.DAT", "fremd");
    // One link to a file and one to a folder, both leading to C:\ANDERS. Following either of them
    // while deleting would cost the file there.
    fs::create_symlink(outside / "SCHUELER.DAT", folder / "VERWEIS.DAT");
    fs::create_directory_symlink(outside, folder / "ORDNER");
    delete_path(h, "C:\\PW");
    h.keys("j");
    h.run();
    // The regular files went; the links stay, so the folder does too.
    EXPECT_FALSE(fs::exists(folder / "SCHUELER.DAT"));
    EXPECT_FALSE(fs::exists(folder / "ANZAHL.DAT"));
    EXPECT_TRUE(fs::is_symlink(folder / "VERWEIS.DAT"));
    EXPECT_EQ(host_bytes(outside / "SCHUELER.DAT"), "fremd");
    // The folder cannot be removed while the links are in it, and this is reported as an error in
    // row 12.
    EXPECT_NE(h.row(12).find("Die angesprochenen Dateien sind zugriffsgeschützt! (Zeile 209)"), std::string::npos)
        << h.dump();
}

TEST(DeletePath, AFolderReachedThroughALinkIsNotDeleted) {
    Harness h;
    fs::path folder = pw_data_folder(h);
    // Here the typed path is itself a link, to a real data folder. The refusal has to come before
    // any file is deleted, since the files seen through the link are those of C:\PW.
    fs::create_directory_symlink(folder, h.root() / "C" / "VERWEIS");
    delete_path(h, "C:\\VERWEIS");
    h.keys("j");
    h.run();
    EXPECT_NE(h.row(12).find("Die angesprochenen Dateien sind zugriffsgeschützt! (Zeile 208)"), std::string::npos)
        << h.dump();
    EXPECT_EQ(host_bytes(folder / "SCHUELER.DAT"), std::string(126, 's'));
    EXPECT_TRUE(fs::is_symlink(h.root() / "C" / "VERWEIS"));
}

TEST(DeletePath, AFolderGoneMeanwhileIsNotReported) {
    Harness h;
    fs::path folder = pw_data_folder(h);
    // The armed fault lets the removal of the folder fail with "path not found", as if somebody
    // else had removed it first. The goal is reached in that case, so the program returns to the
    // menu without an error. The folder still exists here because the removal was only simulated,
    // but its files are gone.
    h.faults().arm(FileOp::RemoveDir, "PW", dos::kPathNotFound);
    delete_path(h, "C:\\PW");
    h.keys("j");
    h.run();
    EXPECT_TRUE(is_open(h, Menu::Datenpfad));
    EXPECT_TRUE(fs::is_empty(folder));
}
