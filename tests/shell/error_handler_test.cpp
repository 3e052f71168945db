/*
 * Runs the program into failing file accesses and checks what the user then sees and where a key
 * leads. Each test prepares a Harness, by removing files, arming faults on the opening of a named
 * file or writing an odd profile, then queues keys and calls run. The run stops when the program
 * ends or waits for a key that was not queued, so a box nobody answers is still on the screen for
 * the checks. At start-up Esc ends the program or goes on from A:\, while inside a menu function
 * it leads to the Projekte menu.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "shell/data_steps.h"
#include "support/harness.h"
#include "support/menu_checks.h"
#include "support/menu_keys.h"
#include "support/screen_checks.h"
#include "ui/geometry.h"

namespace {

// 58 characters long, so centred on 80 columns it leaves 11 free on either side and starts at
// column 12, whatever message stands above it.
const char* const kRetryOrMenu = "»ENTER« für einen neuen Versuch - Mit »ESC« ins Hauptmenü.";

// Opens PROJEKTE.DAT at the shared open step, then waits for a key.
MenuFunction opens_the_project_file() {
    // The closing wait keeps the function's own screen up when the queued keys run out. Without it
    // the function would return and the tests would see the menu again.
    return [](Selvatrix& app) {
        DataChange change = open_change(app);
        RecordFile projects = open_project_file(app, change);
        app.machine.wait_key();
    };
}

// The top of the title window; boxes at start-up may cover its bottom.
bool title_window_shown(const Harness& h) {
    // Row 6 is enough to recognise the window: the start-up boxes checked here begin at row 9, 11
    // or 14 and leave it uncovered.
    return shows(h, 6, 11, "╓") && shows(h, 6, 70, "╖") && shows(h, 6, 28, " » S E L V A - T R I X « ");
}
// The grades start at 0, which no case expects, so a Setup entry that was not reached shows up as
// a failed comparison.
struct ProfileValues {
    Text data_path, header_line;
    int lowest = 0, highest = 0;
};

// Runs to the Setup menu and reads the profile values the program holds.
ProfileValues values_after_start(Harness& h) {
    ProfileValues values;
    MenuEntries entries;
    // Takes the place of the real Setup function. It writes through a reference to the local
    // values, which is sound because the entry runs inside h.run below. It returns without
    // waiting, so the Setup menu is open again when the keys are used up.
    entries.edit_setup = [&values](Selvatrix& app) {
        values = {app.data_path, app.header_line, app.lowest_grade, app.highest_grade};
    };
    open_menu(h, Menu::Setup);
    h.keys("s");
    h.run(entries);
    return values;
}

}  // namespace

TEST(ErrorHandler, ShortProfileTakesTheDefaultsSilently) {
    struct Case {
        const char* file;
        const char* data_path;
        const char* header;  // nullptr: the default line
        int lowest, highest;
    };
    for (const Case& c : std::vector<Case>{
             {"A:\\DATEN\\\r\nMein Kopf\r\n 7 \r\n 12 \r\n", "A:\\DATEN\\", "Mein Kopf", 7, 12},
             {"C:\\\r\nMein Kopf\r\n", "C:\\", "Mein Kopf", 5, 13},
             {"C:\\\r\n", "C:\\", nullptr, 5, 13},
             {"", "A:\\DATEN\\", nullptr, 5, 13},
         }) {
        SCOPED_TRACE(c.file);
        Harness h;
        h.write_file("A:\\PROFIL.DAT", c.file);
        ProfileValues values = values_after_start(h);
        EXPECT_EQ(values.data_path, cp(c.data_path));
        EXPECT_EQ(values.header_line, c.header ? cp(c.header) : kDefaultHeaderLine);
        EXPECT_EQ(values.lowest, c.lowest);
        EXPECT_EQ(values.highest, c.highest);
        EXPECT_TRUE(frame_at(h, 10, 26, 7, 30, "╓╖╙╜")) << "Setup menu open again, no box";
        EXPECT_TRUE(shows(h, 23, 26, c.data_path));
    }
}

// A data path whose directory is gone raises no box: the single Enter closes the title window and
// the menu is open. The counters 7, 11 and 9 can only come from the file written to A:\.
TEST(ErrorHandler, VanishedDataPathLoadsTheCountersFromA) {
    for (const char* path : {"C:\\WEG\\", "D:\\WEG\\", "A:\\DATEN\\WEG\\"}) {
        SCOPED_TRACE(path);
        Harness h;
        h.write_file("A:\\PROFIL.DAT", std::string(path) + "\r\nKopf\r\n 5 \r\n 13 \r\n");
        h.write_file("A:\\ANZAHL.DAT", "   7  11   9   0");
        h.keys(Key::Enter);
        h.run();
        ASSERT_TRUE(is_open(h, Menu::Projekte));
        EXPECT_TRUE(shows(h, 23, 26, "A:\\ "));
        EXPECT_TRUE(shows(h, 25, 12, "  7"));
        EXPECT_TRUE(shows(h, 25, 32, "  11"));
        EXPECT_TRUE(shows(h, 25, 53, "   9"));
        // Falling back must not leave a new counter file behind in the path that was given up.
        EXPECT_FALSE(h.exists(std::string(path) + "ANZAHL.DAT"));
    }
}

TEST(ErrorHandler, MissingProfileOffersRetryOrTheEnd) {
    Harness h;
    h.remove("A:\\PROFIL.DAT");
    h.keys(Key::Enter);  // tries again: still missing
    h.run();
    // Four rows of 70 columns from column 6, so the frame stands in columns 6 and 75. The cells
    // just inside it, 7 and 74, must therefore be blank in the message row.
    EXPECT_TRUE(frame_at(h, 14, 6, 4, 70));
    EXPECT_EQ(h.attr(14, 6), 0 + 16 * 7);
    EXPECT_EQ(h.attr(15, 40), 0 + 16 * 7);
    EXPECT_TRUE(shows(h, 14, 32, " Fatales Problem "));
    EXPECT_TRUE(shows(h, 15, 9, "Die Diskette in A:\\ ist nicht die »SELVA-TRIX«-Programmdiskette!"));
    EXPECT_TRUE(shows(h, 16, 12, "»ENTER« für einen neuen Versuch, mit »ESC« zurück ins DOS."));
    EXPECT_EQ(h.text(15, 7, 1), " ");  // the line stays inside the frame
    EXPECT_EQ(h.text(15, 74, 1), " ");
    EXPECT_TRUE(title_window_shown(h));

    // Esc ends at once; the screen is left as it stands.
    Harness end;
    end.remove("A:\\PROFIL.DAT");
    end.keys(Key::Esc);
    end.run();
    EXPECT_TRUE(end.ended());
    EXPECT_TRUE(title_window_shown(end));
    EXPECT_FALSE(frame_at(end, 14, 6, 4, 70));
}

TEST(ErrorHandler, MissingProfileRetriedStartsTheProgram) {
    Harness h;
    // The profile is there all the time; the fault makes its first opening fail, and the retry
    // finds it.
    h.faults().arm(FileOp::Open, "PROFIL.DAT", dos::kFileNotFound);
    h.keys("x", Key::Enter);  // any key but Esc tries again; then the title window's key
    h.run();
    EXPECT_TRUE(is_open(h, Menu::Projekte));
    EXPECT_TRUE(shows(h, 23, 26, "A:\\DATEN\\ "));
}

// Taking away the folder that stands for drive A makes the failure one of the drive, not of a
// missing file. It has a box of its own, and Esc also clears the title window, which the missing
// profile leaves standing.
TEST(ErrorHandler, DriveANotReady) {
    Harness h;
    std::filesystem::remove_all(h.root() / "A");
    h.keys(Key::Enter);  // tries again: still not ready
    h.run();
    EXPECT_TRUE(frame_at(h, 9, 6, 6, 70));
    // The scheme is not read yet: error-message colours 15 on 0.
    EXPECT_EQ(h.attr(9, 6), 15);
    EXPECT_EQ(h.attr(12, 40), 15);
    EXPECT_TRUE(shows(h, 9, 36, " Problem "));
    EXPECT_NE(h.row(10).find("A:\\"), std::string::npos);
    EXPECT_TRUE(shows(h, 13, 8, "»ENTER für einen neuen Versuch - Programmstart abbrechen mit »ESC«"));
    // The box covers rows 9 to 14, so these four lie between its top and bottom edge. A text that
    // is too long would overwrite the side at column 75.
    for (int row = 10; row <= 13; ++row) {
        EXPECT_TRUE(shows(h, row, 6, "║")) << row;
        EXPECT_TRUE(shows(h, row, 75, "║")) << row;
    }
    EXPECT_TRUE(title_window_shown(h));

    // Esc closes the title window too and leaves a plain screen.
    Harness end;
    std::filesystem::remove_all(end.root() / "A");
    end.keys(Key::Esc);
    end.run();
    EXPECT_TRUE(end.ended());
    for (int row = 1; row <= 25; ++row) {
        EXPECT_TRUE(row_is_blank(end, row, 1, 80)) << row;
        EXPECT_EQ(end.attr(row, 40), 7) << row;
    }
}

TEST(ErrorHandler, DriveANotReadyRetriedStartsTheProgram) {
    Harness h;
    h.faults().arm(FileOp::Open, "PROFIL.DAT", dos::kDiskNotReady);
    // The first Enter answers the problem box, the second closes the title window.
    h.keys(Key::Enter, Key::Enter);
    h.run();
    EXPECT_TRUE(is_open(h, Menu::Projekte));
}

// Every error number the handler knows, and one it does not, in the general
// problem box of a data file that fails to open.
TEST(ErrorHandler, ProblemBoxWidthAndTexts) {
    // The box is 66 columns wide unless message plus 4 is more. A message of 56 characters keeps
    // 66 and starts at (80 - 56) / 2 + 1 = 13; one of 66 needs 70 columns from column 6. With 67
    // characters the box has 71, and the half column left over in centring rounds to the right, so
    // the text still starts at 8.
    struct Case {
        int error;
        const char* message;
        int left, columns, message_column, title_column;
        Place place = Place::OpenDataFile;  // 76 there retries with A:\ instead
    };
    for (const Case& c : std::vector<Case>{
             {dos::kDiskFull, "Die verwendete Diskette/Festplatte ist voll! (Zeile 705)", 8, 66, 13, 36},
             {11, "Der Fehler # 11 ist aufgetreten! (Zeile 705)", 8, 66, 19, 36},
             {dos::kTooManyFiles, "Das Hauptverzeichnis der Diskette/Festplatte ist voll! (Zeile 705)", 6, 70, 8, 36},
             {dos::kDiskMediaError, "Die verwendete Diskette/Festplatte ist physisch defekt! (Zeile 705)", 6, 71, 8,
              37},
             {dos::kFileNotFound, "Diese Datei ist auf der Diskette/Festplatte nicht zu finden! (Zeile 705)", 3, 76, 5,
              36},
             {dos::kPastEnd, "Dateiende überschritten (Zeile 705)", 8, 66, 24, 36},
             {dos::kDiskNotReady, "Das Diskettenlaufwerk ist nicht bereit! (Zeile 705)", 8, 66, 16, 36},
             {dos::kDeviceFault, "Der Zugriff auf den Drucker ist gestört! (Zeile 705)", 8, 66, 15, 36},
             {dos::kDeviceTimeout, "Der Zugriff auf den Drucker ist gestört! (Zeile 705)", 8, 66, 15, 36},
             {dos::kOutOfPaper, "Der Zugriff auf den Drucker ist gestört! (Zeile 705)", 8, 66, 15, 36},
             {dos::kDeviceIoError, "Der Zugriff auf das Peripheriegerät ist unmöglich! (Zeile 705)", 8, 66, 10, 36},
             {dos::kDeviceUnavailable, "Der Zugriff auf das Peripheriegerät ist unmöglich! (Zeile 705)", 8, 66, 10, 36},
             {dos::kWriteProtected, "Die verwendete Diskette ist schreibgeschützt! (Zeile 705)", 8, 66, 13, 36},
             {dos::kAccessError, "Die angesprochenen Dateien sind zugriffsgeschützt! (Zeile 705)", 8, 66, 10, 36},
             {dos::kIllegalFunctionCall, "Illegaler Funktionsaufruf! (Zeile 705)", 8, 66, 22, 36},
             {dos::kBadFileMode, "GET/PUT nicht erlaubt. (Zeile 705)", 8, 66, 24, 36},
             {dos::kPathNotFound, "Der eingestellte Suchweg existiert nicht! (Zeile 400)", 8, 66, 15, 36,
              Place::ReadProject},
         }) {
        SCOPED_TRACE(c.error);
        Harness h;
        h.faults().arm(FileOp::Open, "PROJEKTE.DAT", c.error);
        MenuEntries entries;
        entries.change_colours = [&c](Selvatrix& app) {
            // The place decides the number in brackets: the same file fails in each case, yet
            // OpenDataFile reports 705 and ReadProject 400.
            app.guard(c.place, [&] {
                return app.machine.drives.view_records(app.file(data_file::kProjects), ProjectRecord::kLength);
            });
            app.machine.wait_key();
        };
        open_menu(h, Menu::Setup);
        // No key follows the hot key, so the box is still waiting for its answer when the run
        // stops.
        h.keys("f");
        h.run(entries);
        EXPECT_TRUE(frame_at(h, 11, c.left, 4, c.columns));
        // Foreground plus 16 times background, here 15 on 2. The second cell lies inside the frame
        // and shows that the filling has the same colours.
        EXPECT_EQ(h.attr(11, c.left), 15 + 16 * 2);
        EXPECT_EQ(h.attr(12, c.left + 1), 15 + 16 * 2);
        EXPECT_TRUE(shows(h, 11, c.title_column, " Problem "));
        EXPECT_TRUE(shows(h, 12, c.message_column, c.message));
        EXPECT_TRUE(shows(h, 13, 12, kRetryOrMenu));
    }
}

TEST(ErrorHandler, EnterRetriesTheFailingStepUntilItWorks) {
    Harness h;
    // Three openings fail. The hot key causes the first failure, Enter the second, "x" is ignored
    // by this box, and the last Enter causes the third. Had "x" counted as a retry, the fourth
    // opening would have worked and no box would be left.
    h.faults().arm(FileOp::Open, "PROJEKTE.DAT", dos::kDiskFull, 3);
    MenuEntries entries;
    entries.change_colours = opens_the_project_file();
    open_menu(h, Menu::Setup);
    h.keys("f", Key::Enter, "x", Key::Enter);
    h.run(entries);
    EXPECT_TRUE(frame_at(h, 11, 8, 4, 66)) << "third failure: the box again";

    Harness done;
    done.faults().arm(FileOp::Open, "PROJEKTE.DAT", dos::kDiskFull, 3);
    open_menu(done, Menu::Setup);
    // Three Enters after three failures reach the fourth opening, which succeeds and leaves the
    // function waiting with the menu bar gone.
    done.keys("f", Key::Enter, Key::Enter, Key::Enter);
    done.run(entries);
    EXPECT_FALSE(frame_at(done, 11, 8, 4, 66));
    EXPECT_TRUE(done.exists("A:\\DATEN\\PROJEKTE.DAT"));
    EXPECT_TRUE(row_is_blank(done, 4, 2, 78)) << "the function runs on";
}

TEST(ErrorHandler, EscGoesToTheProjekteMenuAndClosesAbandonedWindows) {
    Harness h;
    // Far more failures than the four turns below use up, so the opening cannot succeed by chance
    // of the count.
    h.faults().arm(FileOp::Open, "PROJEKTE.DAT", dos::kDiskFull, 100);
    MenuEntries entries;
    entries.delete_path = [](Selvatrix& app) {
        // Both windows are still open when the file fails and Esc abandons the function, so it
        // gets no chance to close them itself.
        app.machine.windows.open(6, 2, 5, 30, 0x1F, Frame::Double);
        app.machine.windows.open(7, 4, 5, 30, 0x2F, Frame::Single);
        RecordView projects = view_project_file(app);
    };
    h.keys(Key::Enter);
    // Three steps to the right lead to the entry only from the Projekte menu, so each further turn
    // depends on Esc having returned there. Windows left open would pile up by two a turn.
    for (int turn = 0; turn < 4; ++turn) h.keys(Key::Right, Key::Right, Key::Right, "l", Key::Esc);
    h.run(entries);
    EXPECT_TRUE(is_open(h, Menu::Projekte));
    EXPECT_EQ(h.attr(4, 47), attrs::kCommand);
    // One window remains after eight were opened and abandoned.
    EXPECT_EQ(h.machine().windows.depth(), 1u);
    EXPECT_TRUE(row_is_blank(h, 6, 1, 80));
    EXPECT_TRUE(row_is_blank(h, 7, 1, 80));
    EXPECT_TRUE(shows(h, 22, 1, "────"));
}

TEST(ErrorHandler, DiskFullWhileStartingUp) {
    Harness h;
    h.faults().arm(FileOp::Open, "ANZAHL.DAT", dos::kDiskFull);
    h.run();
    EXPECT_TRUE(frame_at(h, 11, 8, 4, 66));
    EXPECT_TRUE(shows(h, 12, 13, "Die verwendete Diskette/Festplatte ist voll! (Zeile 705)"));
    EXPECT_TRUE(title_window_shown(h));

    Harness retry;
    retry.faults().arm(FileOp::Open, "ANZAHL.DAT", dos::kDiskFull);
    retry.counters(4, 0, 0, 0);
    retry.keys(Key::Enter, " ");
    retry.run();
    EXPECT_TRUE(is_open(retry, Menu::Projekte));
    EXPECT_TRUE(shows(retry, 25, 1, " Projekte:   4 "));

    // Esc before the status screen stands goes on from A:\ ...
    Harness fallback;
    fallback.faults().arm(FileOp::Open, "ANZAHL.DAT", dos::kDiskFull);
    fallback.write_file("A:\\ANZAHL.DAT", "   7  11   9   0");
    fallback.keys(Key::Esc, " ");
    fallback.run();
    EXPECT_TRUE(is_open(fallback, Menu::Projekte));
    EXPECT_TRUE(shows(fallback, 23, 26, "A:\\ "));
    EXPECT_TRUE(shows(fallback, 25, 1, " Projekte:   7 "));

    // ... and ends the program when A:\ itself fails.
    Harness end;
    // Two faults cover both files, first the data path's and then the one in A:\, and each box
    // takes one Esc.
    end.faults().arm(FileOp::Open, "ANZAHL.DAT", dos::kDiskFull, 2);
    end.keys(Key::Esc, Key::Esc);
    end.run();
    EXPECT_TRUE(end.ended());
    EXPECT_FALSE(title_window_shown(end));
    EXPECT_TRUE(row_is_blank(end, 12, 1, 80));
    EXPECT_EQ(end.attr(12, 40), 7);
}

TEST(ErrorHandler, DataPathsThatCannotBeOpenedAtStart) {
    struct Case {
        const char* what;
        std::string profile_path;
        const char* problem;  // the problem box's message, nullptr for none
        const char* path_shown;
    };
    // 3 + 297 gives the 300 characters of the last case.
    const std::string long_path = "A:\\" + std::string(297, 'X');
    for (const Case& c : std::vector<Case>{
             {"a drive beyond F:", "G:\\DATEN\\", "Der Zugriff auf das Peripheriegerät ist unmöglich! (Zeile 705)",
              "A:\\ "},
             {"floppy B: without a disk", "B:\\DATEN\\", "Das Diskettenlaufwerk ist nicht bereit! (Zeile 705)",
              "A:\\ "},
             {"a link out of the drive", "C:\\AUSSEN\\",
              "Die angesprochenen Dateien sind zugriffsgeschützt! (Zeile 705)", "A:\\ "},
             {"a drive whose folder is missing", "D:\\DATEN\\", nullptr, "A:\\ "},
             {"no final backslash", "A:\\DATEN", nullptr, "A:\\DATEN\\ "},
             {"300 characters", long_path, nullptr, "A:\\ "},
         }) {
        SCOPED_TRACE(c.what);
        Harness h;
        // A link from inside drive C to a directory outside it, used by the AUSSEN case. Paths
        // through it must be refused as an access error.
        std::filesystem::create_directory_symlink(std::filesystem::temp_directory_path(), h.root() / "C" / "AUSSEN");
        h.write_file("A:\\PROFIL.DAT", c.profile_path + "\r\nKopf\r\n 5 \r\n 13 \r\n");
        h.write_file("A:\\ANZAHL.DAT", "   7  11   9   0");
        // Different counts tell the two counter files apart: 3 projects in A:\DATEN\, 7 in A:\.
        // The path without its final backslash must get one and show 3, the others must show 7.
        h.counters(3, 4, 0, 0);
        // A case with a message is first run without keys to look at the box; Esc then goes ahead
        // of the Enter that closes the title window.
        if (c.problem) {
            h.run();
            EXPECT_TRUE(shows(h, 12, rounded_centre_column(80, static_cast<int>(cp(c.problem).size())), c.problem));
            h.keys(Key::Esc);
        }
        h.keys(Key::Enter);
        h.run();
        ASSERT_TRUE(is_open(h, Menu::Projekte));
        EXPECT_TRUE(shows(h, 23, 26, c.path_shown));
        EXPECT_TRUE(
            shows(h, 25, 1, std::string(c.path_shown) == "A:\\DATEN\\ " ? " Projekte:   3 " : " Projekte:   7 "));
    }
}

// Drive G: fails first and Esc moves on to A:\. There a directory bears the name of the counter
// file, so opening it as a file fails with an access error, and with nothing left to fall back on
// the next Esc ends the program.
TEST(ErrorHandler, AFailingFallbackPathEndsTheStart) {
    Harness h;
    h.write_file("A:\\PROFIL.DAT", "G:\\DATEN\\\r\nKopf\r\n 5 \r\n 13 \r\n");
    std::filesystem::create_directory(h.root() / "A" / "ANZAHL.DAT");
    h.keys(Key::Esc);
    h.run();
    EXPECT_TRUE(shows(h, 12, 10, "Die angesprochenen Dateien sind zugriffsgeschützt! (Zeile 705)"));
    EXPECT_TRUE(title_window_shown(h));
    h.keys(Key::Esc, Key::Esc);
    h.run();
    EXPECT_TRUE(h.ended());
    EXPECT_TRUE(row_is_blank(h, 12, 1, 80));
}
