// Every kind of step, taken back with undo and given again with a second
// undo, byte for byte; what undo refuses; the history's bound.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "files/step_history.h"
#include "mondoklar/mondoklar_steps.h"
#include "paths/path_steps.h"
#include "support/menu_keys.h"
#include "tool_steps.h"

namespace fs = std::filesystem;

namespace {

using Files = std::map<std::string, std::string>;

bool is_history(const std::string& name) {
    return name == history::kIndexName || name == history::kEntriesName;
}

// The data files of the folder, the history's own left out.
Files data_files_in(const fs::path& folder) {
    Files files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && !is_history(entry.path().filename().string()))
            files[entry.path().filename().string()] = host_bytes(entry.path());
    return files;
}

std::vector<history::Entry> steps_in(const fs::path& folder) {
    return history::read_index(host_bytes(folder / std::string(history::kIndexName)));
}

// A small school with an allocation, one student not placed, and a sort order.
void small_school(Harness& h) {
    h.projects({{"Theater", "Frau Abel", 5, 13, 1, 2, 1},
                {"Zirkus", "Herr Bohm", 5, 13, 1, 2, 2},
                {"Chor", "Frau Cramer", 5, 13, 1, 2, 1}});
    h.students({{"Eder", "Eva", "7a", 1, 2, 3, 1},
                {"Adler", "Anna", "7b", 2, 1, 3, 2},
                {"Dietz", "Dora", "8a", 2, 3, 1, 2},
                {"Clausen", "Carl", "8b", 1, 3, 2, 3},
                {"Berger", "Ben", "9a", 3, 1, 2, 0}});
    h.write_file("A:\\DATEN\\SCHUELER.SRT", "   2   5   4   3   1");
}

void with_destination(Harness& h) {
    small_school(h);
    fs::create_directories(h.root() / "C" / "ZIEL");
    h.write_file("C:\\ZIEL\\SCHUELER.DAT", std::string(63 * 7, 'x'));
    h.write_file("C:\\ZIEL\\ANZAHL.DAT", "   0   7   0   0");
}

struct StepKind {
    const char* name;        // the step's name in the history
    const char* folder;      // the data directory it changes, below the drive root
    const char* dos_folder;  // the same as a DOS path
    std::function<void(Harness&)> fixture;
    std::function<void(Harness&)> run;
};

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
         h.keys(Key::Enter, Key::Right, "W", "K", "7a", Key::Enter, "3", Key::Enter, "1", Key::Enter, "2", Key::Enter);
         h.run();
     }},
    {"Schüler sortiert", "A/DATEN", "A:\\DATEN\\", small_school,
     [](Harness& h) {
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
         h.keys("U", "Dietz", Key::Enter, "j", "3", Key::Enter);
         h.run();
     }},
    {"Daten kopiert aus A:\\DATEN\\", "C/ZIEL", "C:\\ZIEL\\", with_destination,
     [](Harness& h) {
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
         run_tool(h, {"import", "students", write_host_file(h, "list.csv", "Neu;Nina;8a\nAlt;Otto;9a\n")});
     }},
    {"Optimum geschrieben", "A/DATEN", "A:\\DATEN\\", small_school,
     [](Harness& h) {
         run_tool(h, {"optimum", "--write", "--yes"});
     }},
};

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
    ASSERT_NE(after, before) << "the step changes nothing";
    std::vector<history::Entry> steps = steps_in(folder);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(cp437::to_utf8(steps.back().step.name), step.name);

    std::vector<std::string> undo{"undo", "--path", step.dos_folder};
    ToolRun undone = run_tool(h, undo);
    ASSERT_EQ(undone.code, 0) << undone.err;
    EXPECT_EQ(undone.out.rfind("Zurückgenommen: " + std::string(step.name) + " vom 05.03.1990, 10:30 Uhr; ", 0), 0u)
        << undone.out;
    // A file the step created goes again; a file created empty when the
    // function opened its files is such a file too.
    EXPECT_EQ(data_files_in(folder), before);

    ToolRun redone = run_tool(h, undo);
    ASSERT_EQ(redone.code, 0) << redone.err;
    EXPECT_EQ(data_files_in(folder), after);
    EXPECT_EQ(steps_in(folder).size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfStep, Undo_, ::testing::ValuesIn(kSteps),
                         [](const ::testing::TestParamInfo<StepKind>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

}  // namespace
