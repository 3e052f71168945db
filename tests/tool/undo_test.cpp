// Every kind of step, taken back with undo and given again with a second
// undo, byte for byte; what undo refuses; the history's bound.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "data/number_field.h"
#include "files/step_history.h"
#include "mondoklar/mondoklar_steps.h"
#include "paths/path_steps.h"
#include "support/menu_keys.h"
#include "tool_steps.h"

namespace fs = std::filesystem;

namespace {

using Files = std::map<std::string, std::string>;

// Both files change with each recorded step, undo included. If they counted as data, a directory
// could never equal its earlier state again.
bool is_history(const std::string& name) {
    return name == history::kIndexName || name == history::kEntriesName;
}

// The data files of the folder, the history's own left out.
Files data_files_in(const fs::path& folder) {
    // A map keyed by file name makes two snapshots comparable whatever order the directory is read
    // in, and a file that appeared or vanished counts as a difference just like changed bytes.
    Files files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && !is_history(entry.path().filename().string()))
            files[entry.path().filename().string()] = host_bytes(entry.path());
    return files;
}

// Entries come oldest first, so back() is the latest step; the history command prints them the
// other way round.
std::vector<history::Entry> steps_in(const fs::path& folder) {
    return history::read_index(host_bytes(folder / std::string(history::kIndexName)));
}

// The destination already holds seven students against the five of the source. The copy therefore
// replaces a longer file and a higher count, and undo has to restore the old length as well as the
// old bytes.
void with_destination(Harness& h) {
    small_school(h);
    fs::create_directories(h.root() / "C" / "ZIEL");
    h.write_file("C:\\ZIEL\\SCHUELER.DAT", std::string(63 * 7, 'x'));
    h.write_file("C:\\ZIEL\\ANZAHL.DAT", "   0   7   0   0");
}

// folder and dos_folder must mean the same directory: the test reads the files through the first
// and hands the second to undo. The name has to match the history entry exactly, as it is compared
// there and in the undo message.
struct StepKind {
    const char* name;        // the step's name in the history
    const char* folder;      // the data directory it changes, below the drive root
    const char* dos_folder;  // the same as a DOS path
    std::function<void(Harness&)> fixture;
    std::function<void(Harness&)> run;
};

// Each row must change at least one data file and leave exactly one history entry, or the test
// stops before it reaches undo. The inputs are therefore chosen to differ from what the fixture
// already holds.
const StepKind kSteps[] = {
    {"Projekt eingegeben: Musical", "A/DATEN", "A:\\DATEN\\", small_school,
     [](Harness& h) {
         // Enter after the warning that an allocation exists.
         h.keys(Key::Enter, "E", Key::Enter, "Musical", Key::Enter, "Frau Dorn", Key::Enter, "7", Key::Enter, "10",
                Key::Enter, "1", Key::Enter, "20", Key::Enter);
         h.run();
     }},
    {"Schüler gelöscht: Dietz, Dora (8a)", "A/DATEN", "A:\\DATEN\\", small_school,
     [](Harness& h) {
         h.keys(Key::Enter, Key::Right, "T", "Dietz", Key::Enter, "L");
         h.run();
     }},
    {"Wünsche eingegeben: Eder, Eva (7a)", "A/DATEN", "A:\\DATEN\\", small_school,
     [](Harness& h) {
         // The fixture gives Eder the wishes 1, 2, 3; entering the same again would leave the
         // record as it was.
         h.keys(Key::Enter, Key::Right, "W", "K", "7a", Key::Enter, "3", Key::Enter, "1", Key::Enter, "2", Key::Enter);
         h.run();
     }},
    {"Schüler sortiert", "A/DATEN", "A:\\DATEN\\", small_school,
     [](Harness& h) {
         // The fixture's order is by surname, 2 5 4 3 1. By class it becomes 1 2 3 4 5, from Eder
         // in 7a to Berger in 9a, so the file does change.
         h.keys(Key::Enter, Key::Right, "S", "K");
         h.run();
     }},
    {"Neue Zuteilung", "A/DATEN", "A:\\DATEN\\", small_school,
     [](Harness& h) {
         h.keys(Key::Enter, Key::Right, Key::Right, "N");
         h.run();
     }},
    {"Schüler zugeteilt: Berger, Ben (9a)", "A/DATEN", "A:\\DATEN\\", small_school,
     [](Harness& h) {
         open_menu(h, Menu::Zuteilung);
         h.keys("M", "N", "1", Key::Enter);
         h.run();
     }},
    {"Schüler umgesetzt: Dietz, Dora (8a)", "A/DATEN", "A:\\DATEN\\", small_school,
     [](Harness& h) {
         open_menu(h, Menu::Zuteilung);
         // Dietz is in project 2 to begin with, so 3 is a real move.
         h.keys("U", "Dietz", Key::Enter, "j", "3", Key::Enter);
         h.run();
     }},
    {"Daten kopiert aus A:\\DATEN\\", "C/ZIEL", "C:\\ZIEL\\", with_destination,
     [](Harness& h) {
         // The step changes the destination, so its history is kept and undone there, while its
         // name tells the source.
         open_menu(h, Menu::Datenpfad);
         h.keys("k", Key::Enter, "C:\\ZIEL", Key::Enter, Key::Enter);
         h.run();
     }},
    {"Hinweistext geändert", "A/DATEN", "A:\\DATEN\\", small_school,
     [](Harness& h) {
         datenpfad(h, "t");
         h.keys("Aula, 8 Uhr", Key::Enter, Key::Enter, Key::Enter, "j");
         h.run();
     }},
    {"Neues Schuljahr", "A/DATEN", "A:\\DATEN\\", small_school,
     [](Harness& h) {
         h.keys(Key::Enter, "n", Key::Enter);
         for (int entry = 0; entry < 5; ++entry) h.keys(Key::Enter);
         h.keys("x", "j");
         h.run_mondoklar();
     }},
    {"Schüler gelöscht: Eder, Eva (7a)", "A/DATEN", "A:\\DATEN\\", small_school,
     [](Harness& h) { open_class(h, "7a").keys("L", "j").run_mondoklar(); }},
    {"Import: list.csv (2 Schüler)", "A/DATEN", "A:\\DATEN\\", small_school,
     [](Harness& h) {
         // The list is written to the drive root, outside the data directory, and so never shows
         // up in the snapshots. The step name keeps only the file's name, not its path.
         run_tool(h, {"import", "students", write_host_file(h, "list.csv", "Neu;Nina;8a\nAlt;Otto;9a\n")});
     }},
    {"Optimum geschrieben", "A/DATEN", "A:\\DATEN\\", small_school,
     [](Harness& h) {
         // The fixture leaves room for improvement: all five first wishes fit, with Eder and
         // Clausen in project 1, Adler and Dietz in 2 and Berger in 3, but Clausen starts in 3 and
         // Berger nowhere.
         run_tool(h, {"optimum", "--write", "--yes"});
     }},
    {"Schüler sortiert", "A/DATEN", "A:\\DATEN\\", small_school,
     [](Harness& h) {
         run_tool(h, {"sort", "--by", "class", "--german"});
     }},
    {"Import der Wünsche: w.csv (1 Schüler)", "A/DATEN", "A:\\DATEN\\", small_school,
     [](Harness& h) {
         run_tool(
             h, {"import", "wishes",
                 write_host_file(h, "w.csv", "Nachname;Vorname;Klasse;Wunsch 1;Wunsch 2;Wunsch 3\nEder;Eva;7a;3;2;1\n"),
                 "--replace"});
     }},
};

// Found by GoogleTest through argument-dependent lookup, so it must stay in the namespace of
// StepKind. Otherwise a failure would print the struct as raw bytes.
void PrintTo(const StepKind& step, std::ostream* out) {
    *out << step.name;
}

class Undo_ : public ::testing::TestWithParam<StepKind> {};

TEST_P(Undo_, TakesTheStepBackByteForByteAndASecondUndoGivesItAgain) {
    const StepKind& step = GetParam();
    Harness h;
    step.fixture(h);
    fs::path folder = h.root() / step.folder;
    Files before = data_files_in(folder);
    step.run(h);
    Files after = data_files_in(folder);
    // If nothing had changed, the comparisons after undo and redo would hold without undo doing
    // anything.
    ASSERT_NE(after, before) << "the step changes nothing";
    std::vector<history::Entry> steps = steps_in(folder);
    // One entry however many files the step touched; that is what lets a single undo take all of
    // them back together.
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(cp437::to_utf8(steps.back().step.name), step.name);

    std::vector<std::string> undo{"undo", "--path", step.dos_folder};
    ToolRun undone = run_tool(h, undo);
    ASSERT_EQ(undone.code, 0) << undone.err;
    std::string location = location_line(h, step.dos_folder, step.folder);
    // rfind with position 0 tests for a prefix, so the text after the semicolon is left open.
    EXPECT_EQ(undone.out.rfind(location + "Zurückgenommen: " + step.name + " vom 05.03.1990, 10:30 Uhr; ", 0), 0u)
        << undone.out;
    // A file the step created goes again; a file created empty when the
    // function opened its files is such a file too.
    EXPECT_EQ(data_files_in(folder), before);

    // Undo is recorded as a step of its own, so the same command now takes back the undo and
    // thereby gives the step again.
    ToolRun redone = run_tool(h, undo);
    ASSERT_EQ(redone.code, 0) << redone.err;
    EXPECT_EQ(data_files_in(folder), after);
    // The step, its undo and the undo of that: nothing is removed from the history by going back.
    EXPECT_EQ(steps_in(folder).size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfStep, Undo_, ::testing::ValuesIn(kSteps),
                         [](const ::testing::TestParamInfo<StepKind>& info) {
                             // GoogleTest accepts only letters, digits and underscores and wants
                             // each name once. The bytes of an umlaut are dropped, so "Schüler
                             // sortiert" becomes Schlersortiert, and the index tells its two rows
                             // apart as 3 and 13. The cast matters because isalnum is undefined
                             // for negative values.
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             // SELVA-TRIX and the tool name some steps alike.
                             return name + std::to_string(info.index);
                         });

}  // namespace

namespace {

// Projects go first, since the student's three wishes all name project 1. The history then holds
// two steps, the student import being the newer.
void import_two_lists(Harness& h) {
    ASSERT_EQ(run_tool(h, {"import", "projects", write_host_file(h, "p.csv", "Theater;Frau Abel;5;13;1;20\n")}).code,
              0);
    ASSERT_EQ(run_tool(h, {"import", "students", write_host_file(h, "s.csv", "Neu;Nina;8a;1;1;1\n")}).code, 0);
}

}  // namespace

TEST(History, ListsTheStepsNewestFirstWithTimeProgramAndName) {
    Harness h;
    ToolRun none = run_tool(h, {"history"});
    EXPECT_EQ(none.out, location_line(h) + "In A:\\DATEN\\ ist noch kein Schritt verzeichnet.\n");
    import_two_lists(h);
    ToolRun run = run_tool(h, {"history"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, location_line(h) +
                           "Schritte in A:\\DATEN\\, der neueste zuerst:\n"
                           "   1  05.03.1990, 10:30 Uhr  selvatrix-tool  Import: s.csv (1 Schüler)\n"
                           "   2  05.03.1990, 10:30 Uhr  selvatrix-tool  Import: p.csv (1 Projekt)\n");
}

TEST(Undo, TakesSeveralStepsBackAsOne) {
    Harness h;
    Files before = data_files_in(h.root() / "A/DATEN");
    import_two_lists(h);
    ToolRun dry = run_tool(h, {"undo", "--steps", "2", "--dry-run"});
    ASSERT_EQ(dry.code, 0) << dry.err;
    EXPECT_EQ(dry.out,
              location_line(h) +
                  "Probelauf: Zurückgenommen würde: Import: s.csv (1 Schüler) vom 05.03.1990, 10:30 Uhr, Import: p.csv "
                  "(1 Projekt) vom 05.03.1990, 10:30 Uhr; danach 0 Projekte, 0 Schüler, 0 mit Wünschen, 0 Zuteilungen "
                  "wie vorher. Es wurde nichts geschrieben.\n");
    // A dry run must not be recorded either; the two entries are still those of the imports.
    EXPECT_EQ(steps_in(h.root() / "A/DATEN").size(), 2u);

    ToolRun run = run_tool(h, {"undo", "--steps", "2"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(data_files_in(h.root() / "A/DATEN"), before);
    std::vector<history::Entry> steps = steps_in(h.root() / "A/DATEN");
    // Two imports and one undo for both. The combined entry counts as a single step, so one more
    // undo would give both lists again.
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps.back().step.name, cp("Zurückgenommen: Import: s.csv (1 Schüler); Import: p.csv (1 Projekt)"));

    // Three steps are recorded by now, so four is the smallest number that has to be refused.
    ToolRun too_many = run_tool(h, {"undo", "--steps", "4"});
    EXPECT_EQ(too_many.code, 1);
    EXPECT_EQ(too_many.err,
              "selvatrix-tool: In A:\\DATEN\\ sind nur 3 Schritte verzeichnet; es wurde nichts "
              "geschrieben.\n");
}

TEST(Undo, RefusesWhenAFileWasChangedOutsideThePrograms) {
    Harness h;
    import_two_lists(h);
    std::string changed = h.file(kStudentsFile);
    // Turns "Neu" into "Meu" at the start of the first record. The length stays the same, so only
    // the content can give the change away.
    changed[0] = 'M';
    h.write_file(kStudentsFile, changed);
    Files before = data_files_in(h.root() / "A/DATEN");
    // The snapshot leaves the history files out, so the index is compared separately to show that
    // the refusal recorded nothing.
    std::string index = host_bytes(h.root() / "A/DATEN/VERLAUF.IDX");
    ToolRun run = run_tool(h, {"undo"});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err,
              "selvatrix-tool: A:\\DATEN\\SCHUELER.DAT wurde nach dem Schritt »Import: s.csv (1 Schüler) vom "
              "05.03.1990, 10:30 Uhr« außerhalb der Programme geändert; es wurde nichts geschrieben.\n");
    EXPECT_EQ(data_files_in(h.root() / "A/DATEN"), before);
    EXPECT_EQ(host_bytes(h.root() / "A/DATEN/VERLAUF.IDX"), index);
}

TEST(Undo, IsRefusedWhileSelvatrixHoldsTheDirectory) {
    Harness h;
    import_two_lists(h);
    Files before = data_files_in(h.root() / "A/DATEN");
    ToolRun refused;
    // The action runs in the middle of the key input, while the program has the directory open;
    // Esc follows it. Nothing happens before run() below, and since a ToolRun starts with code -1,
    // a 1 proves that the undo was really tried.
    h.keys(Action{[&] { refused = run_tool(h, {"undo"}); }}, Key::Esc);
    h.run();
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("Mit A:\\DATEN\\ arbeitet schon"), std::string::npos) << refused.err;
    EXPECT_EQ(data_files_in(h.root() / "A/DATEN"), before);
}

TEST(History, KeepsTheLastTwoHundredStepsAndLeavesTheFilesAsTheStepsLeftThem) {
    Harness h;
    // Names longer than a name is kept, so the index reaches its largest.
    auto name = [](int step) { return "Schritt " + std::to_string(step) + " " + std::string(300, 'x'); };
    {
        Drives& drives = h.machine().drives;
        // The lock covers all 201 changes and is released at the end of this block. It has to be
        // gone before the undo further down, which needs the directory for itself.
        FolderLock held = drives.lock_folder(cp("A:\\DATEN\\"));
        for (int step = 1; step <= 201; ++step) {
            DataChange change = open_data_change(drives, held, cp("A:\\DATEN\\"));
            // Each step appends one record of four bytes, so the file's length tells how many
            // steps are in effect. The commit makes it a history step of its own.
            change.records(data_file::kAllocationOrder, 4).write(step, number_field(step, 4));
            change.commit({.name = cp(name(step)), .program = "selvatrix-tool", .at = {}});
        }
    }
    std::vector<history::Entry> steps = steps_in(h.root() / "A/DATEN");
    // Step 1 has fallen out, so the oldest entry is step 2.
    ASSERT_EQ(steps.size(), 200u);
    EXPECT_EQ(steps.front().step.name, cp(name(2).substr(0, history::kLongestName)));
    EXPECT_EQ(steps.back().step.name, cp(name(201).substr(0, history::kLongestName)));
    // The history forgets step 1, but its record stays in the data: all 201 numbers are expected,
    // 804 bytes in all.
    std::string order;
    for (int step = 1; step <= 201; ++step) order += number_field(step, 4).bytes();
    EXPECT_EQ(h.file("A:\\DATEN\\ZAHLEN.SRT"), order);
    // The fullest index still takes the next step, and its undo.
    ToolRun undone = run_tool(h, {"undo"});
    ASSERT_EQ(undone.code, 0) << undone.err;
    // Only record 201 is gone, which leaves 800 bytes.
    EXPECT_EQ(h.file("A:\\DATEN\\ZAHLEN.SRT"), order.substr(0, 200 * 4));
}

TEST(History, KeepsAtMostTwentyMegabytesOfEntries) {
    Harness h;
    Drives& drives = h.machine().drives;
    FolderLock held = drives.lock_folder(cp("A:\\DATEN\\"));
    // Each step rewrites a whole student file of 9,999 records: 615 KB an entry.
    for (int step = 1; step <= 40; ++step) {
        DataChange change = open_data_change(drives, held, cp("A:\\DATEN\\"));
        // The letter changes with each step, so each commit has different content to keep. Forty
        // entries of at least 629,937 bytes come to over 25 million, enough to pass the bound and
        // force old entries out.
        change.replace(data_file::kStudents, std::string(63 * 9999, static_cast<char>('A' + step % 26)));
        change.commit({.name = cp("Schritt " + std::to_string(step)), .program = "test", .at = {}});
    }
    std::vector<history::Entry> steps = steps_in(h.root() / "A/DATEN");
    std::uint64_t kept = 0;
    for (const history::Entry& entry : steps) kept += entry.length;
    EXPECT_LE(kept, history::kMostBytes);
    // The lower limit shows that no more is dropped than needed: less than two student files'
    // worth of room may stay unused.
    EXPECT_GT(kept, history::kMostBytes - 2 * 63 * 9999);
    EXPECT_EQ(steps.back().step.name, cp("Schritt 40"));
    // The file itself may be longer than the entries the index still counts, but never more than
    // twice the bound.
    EXPECT_LE(fs::file_size(h.root() / "A/DATEN/VERLAUF.DAT"), 2 * history::kMostBytes);
    // Dropping old entries must not touch the data: step 40 leaves 'A' + 14, a file full of O.
    EXPECT_EQ(h.file(kStudentsFile), std::string(63 * 9999, static_cast<char>('A' + 40 % 26)));
}
