/*
 * Drives the copy function of the Datenpfad-Manager from its two path questions through the dialog
 * of four options, and compares the files it leaves in the destination with the source records.
 * source_data and destination_folder prepare the disk, copy_to answers both questions,
 * choose_options sets the ticks and confirms; the key helpers just queue, so run comes last.
 * Expected files are built from the source's own records, with the fields that were not chosen
 * blanked.
 */
#include <gtest/gtest.h>

#include "paths/path_steps.h"

namespace fs = std::filesystem;

namespace {

// The last value is the number placed, 2 and 1, and must agree with the students below: Anna and
// Lea are in project 1, Can in project 2.
const std::vector<ProjectRow> kSourceProjects = {{"Theater", "Frau A", 5, 13, 3, 20, 2},
                                                 {"Fußball", "Herr B", 7, 10, 2, 15, 1}};
// Lea is placed without having wishes, so the counters for wishes (2) and placed (3) differ and
// cannot be mixed up unnoticed.
const std::vector<StudentRow> kSourceStudents = {
    {"Müller", "Anna", "7a", 1, 2, 0, 1}, {"Özdemir", "Can", "10b", 2, 1, 0, 2}, {"Schmidt", "Lea", "7a", 0, 0, 0, 1}};

// A:\DATEN\ with two projects and three students (two with wishes, three placed).
void source_data(Harness& h) {
    h.projects(kSourceProjects);
    h.students(kSourceStudents);
}

fs::path destination_folder(Harness& h) {
    fs::path folder = h.root() / "C" / "ZIEL";
    fs::create_directories(folder);
    return folder;
}

// From "1111", the options switched off one by one: the toggle key on each
// option whose character is "0".
void choose_options(Harness& h, std::string_view options) {
    // For 0010 the keys are: -, Down, -, Down, Down, -, Enter. No Down follows the fourth option,
    // so the cursor ends on it.
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (options[i] == '0') h.keys("-");
        if (i + 1 < options.size()) h.keys(Key::Down);
    }
    h.keys(Key::Enter);
}

// Into the copy: the current path as source, then `destination`.
void copy_to(Harness& h, const char* destination) {
    datenpfad(h, "k");
    // The first Enter accepts the current path that the source field starts with.
    h.keys(Key::Enter, destination, Key::Enter);
}

std::string blank_allocation(std::string project) {
    project.replace(100, 3, "   ");
    return project;
}

std::string student_without(std::string student, bool wishes, bool allocation) {
    // Three wishes of three bytes each from 51, then the project number from 60 to 62; blanks of
    // the same width keep the record length.
    if (!wishes) student.replace(51, 9, std::string(9, ' '));
    if (!allocation) student.replace(60, 3, "   ");
    return student;
}

}  // namespace

TEST(CopyBetweenPaths, AsksForSourceAndDestination) {
    Harness h;
    datenpfad(h, "k");
    h.run();
    EXPECT_TRUE(shows(h, 7, 26, "DATEN ZWISCHEN PFADEN KOPIEREN"));
    EXPECT_TRUE(shows(h, 21, 20, "Mit »ESC« ins Menü des Datenpfad-Managers."));
    EXPECT_TRUE(shows(h, 10, 4, "Welcher Pfad soll als Quellpfad dienen?"));
    EXPECT_TRUE(shows(h, 12, 4, "A:\\DATEN\\ "));  // the source starts as the current path
    EXPECT_EQ(h.attr(12, 4), attrs::kWorkInverted);
    EXPECT_EQ(h.attr(12, 57), attrs::kWorkInverted);

    Harness destination;
    destination_folder(destination);
    datenpfad(destination, "k");
    destination.keys(Key::Enter);
    destination.run();
    EXPECT_TRUE(shows(destination, 15, 4, "Welcher Pfad soll als Zielpfad dienen?"));
    EXPECT_EQ(destination.attr(17, 4), attrs::kWorkInverted);
    EXPECT_EQ(destination.attr(17, 43), attrs::kWorkInverted);
    // The source field above reaches column 57 and is 54 wide; this one ends at 43.
    EXPECT_EQ(destination.attr(17, 44), attrs::kWork);  // 40 wide
    EXPECT_EQ(destination.screen().cursor.row, 17);

    Harness dialog;
    destination_folder(dialog);
    copy_to(dialog, "c:\\ziel");
    dialog.run();
    for (int row : {10, 12, 15, 17}) EXPECT_TRUE(row_is_blank(dialog, row, 2, 20)) << row;
    EXPECT_TRUE(frame_at(dialog, 12, 28, 6, 27, "┌┐└┘"));
    EXPECT_TRUE(shows(dialog, 13, 30, "Projektdaten          √"));
    EXPECT_TRUE(shows(dialog, 16, 30, "Zuteilungsdaten       √"));
}

TEST(CopyBetweenPaths, TheSelectionDecidesWhatIsCopied) {
    struct Case {
        const char* options;
        bool projects, students, wishes, allocation;
    };
    // An option brings along what it needs: allocation alone (0001) copies everything, wishes
    // alone (0010) copy the students too. It does not work the other way: 1100 gives students
    // without wishes or placings.
    for (Case c : {Case{"1111", true, true, true, true},
                   {"0001", true, true, true, true},
                   {"0010", false, true, true, false},
                   {"0100", false, true, false, false},
                   {"1000", true, false, false, false},
                   {"1100", true, true, false, false}}) {
        SCOPED_TRACE(c.options);
        Harness h;
        source_data(h);
        fs::path folder = destination_folder(h);
        copy_to(h, "C:\\ZIEL");
        choose_options(h, c.options);
        h.run();
        EXPECT_TRUE(is_open(h, Menu::Datenpfad));

        if (c.projects) {
            std::string expected;
            for (int n = 1; n <= 2; ++n)
                expected += c.allocation ? h.project_record(n) : blank_allocation(h.project_record(n));
            EXPECT_EQ(h.file("C:\\ZIEL\\PROJEKTE.DAT"), expected);
        } else {
            EXPECT_FALSE(fs::exists(folder / "PROJEKTE.DAT"));
        }
        if (c.students) {
            std::string expected;
            for (int n = 1; n <= 3; ++n) expected += student_without(h.student_record(n), c.wishes, c.allocation);
            EXPECT_EQ(h.file("C:\\ZIEL\\SCHUELER.DAT"), expected);
        } else {
            EXPECT_FALSE(fs::exists(folder / "SCHUELER.DAT"));
        }
        // Only the records of what was copied; wishes and placings not copied count 0.
        std::string counters = c.projects ? "   2" : std::string(4, '\0');
        // Without projects their field stays four zero bytes, not blanks or a 0; 0010 gives these,
        // then 3, 2 and 0. With projects alone the file ends after the first field.
        if (c.students)
            counters += std::string("   3") + (c.wishes ? "   2" : "   0") + (c.allocation ? "   3" : "   0");
        EXPECT_EQ(h.file("C:\\ZIEL\\ANZAHL.DAT"), counters);
        // The source is as it was.
        EXPECT_EQ(h.counter(1), 2);
        EXPECT_EQ(h.counter(3), 2);
    }
}

TEST(CopyBetweenPaths, EscOrNothingChosenCopiesNothing) {
    for (bool esc : {true, false}) {
        Harness h;
        source_data(h);
        fs::path folder = destination_folder(h);
        copy_to(h, "C:\\ZIEL");
        if (esc)
            h.keys("-", Key::Esc);
        else
            choose_options(h, "0000");
        h.run();
        EXPECT_TRUE(is_open(h, Menu::Datenpfad));
        // Empty also means no ANZAHL.DAT: the counters must not be written when nothing is copied.
        EXPECT_TRUE(fs::is_empty(folder));
    }
}

TEST(CopyBetweenPaths, TheDestinationMayNotBeTheSource) {
    // The last is a link to the source folder.
    for (const char* destination : {"a:/daten", "A:DATEN", "a:\\verweis"}) {
        SCOPED_TRACE(destination);
        Harness h;
        source_data(h);
        // VERWEIS has a different name but leads to DATEN, so comparing the path texts would not
        // be enough; the other two entries differ from the source in slash, case or a missing
        // backslash.
        fs::create_directory_symlink(h.root() / "A" / "DATEN", h.root() / "A" / "VERWEIS");
        copy_to(h, destination);
        h.run();
        EXPECT_EQ(h.screen().cursor.row, 17);  // edited again
        EXPECT_FALSE(frame_at(h, 12, 28, 6, 27, "┌┐└┘"));
    }
}

TEST(CopyBetweenPaths, EscAtTheDestinationOnlyEditsAgain) {
    Harness h;
    destination_folder(h);
    datenpfad(h, "k");
    // Esc here does not lead to the menu; the question stays, with the cursor in its row.
    h.keys(Key::Enter, "C:\\ZI", Key::Esc);
    h.run();
    EXPECT_EQ(h.screen().cursor.row, 17);
    EXPECT_TRUE(shows(h, 15, 4, "Welcher Pfad soll als Zielpfad dienen?"));
}

TEST(CopyBetweenPaths, AMissingDestinationIsReported) {
    Harness h;
    copy_to(h, "C:\\FEHLT");
    h.run();
    EXPECT_TRUE(frame_at(h, 14, 12, 5, 58));
    EXPECT_TRUE(shows(h, 15, 20, "Der eingestellte Pfad ist auf der aktuellen"));
}

TEST(CopyBetweenPaths, StudentsReplacedLoseTheSortOrderAndLaterRecordsStay) {
    Harness h;
    source_data(h);
    fs::path folder = destination_folder(h);
    write_host_file(folder / "SCHUELER.SRT", "   1   2   3   4");
    // Four old records against three to be copied, so the fourth shows whether the copy shortens
    // the file.
    write_host_file(folder / "SCHUELER.DAT", std::string(63 * 4, 'x'));
    write_host_file(folder / "HINWEIS.TXT", "Hinweis");
    copy_to(h, "C:\\ZIEL");
    choose_options(h, "0100");
    h.run();
    // The order belonged to the replaced students and could point to the wrong records.
    EXPECT_FALSE(fs::exists(folder / "SCHUELER.SRT"));
    EXPECT_EQ(h.file("C:\\ZIEL\\SCHUELER.DAT").substr(63 * 3), std::string(63, 'x'));
    EXPECT_EQ(host_bytes(folder / "HINWEIS.TXT"), "Hinweis");

    // Projects alone leave the sort order.
    Harness projects;
    source_data(projects);
    fs::path other = destination_folder(projects);
    write_host_file(other / "SCHUELER.SRT", "   1");
    copy_to(projects, "C:\\ZIEL");
    choose_options(projects, "1000");
    projects.run();
    EXPECT_EQ(host_bytes(other / "SCHUELER.SRT"), "   1");
}

TEST(CopyBetweenPaths, CopyingIntoTheCurrentPathShowsItsNewCounters) {
    Harness h;
    fs::path old = h.root() / "C" / "ALT";
    fs::create_directories(old);
    h.projects({{"Alt", "Herr X"}});
    write_host_file(old / "PROJEKTE.DAT", h.project_record(1));
    write_host_file(old / "ANZAHL.DAT", "   1   0   0   0");
    // h.projects wrote Alt into the current path just to get a record for C:\ALT. The 7 differs
    // from the count of 1 in the source, so the bottom line shows whether the counters were read
    // again.
    h.counters(7, 0, 0, 0);
    datenpfad(h, "k");
    // Clears A:\DATEN\, which the source field starts with, so that the current path can be the
    // destination instead.
    clear_field(h, 9);
    h.keys("C:\\ALT", Key::Enter, "A:\\DATEN", Key::Enter);
    choose_options(h, "1000");
    h.run();
    EXPECT_TRUE(is_open(h, Menu::Datenpfad));
    EXPECT_TRUE(shows(h, 25, 12, "  1"));
    EXPECT_EQ(h.counter(1), 1);
}
