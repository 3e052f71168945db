// Every operation that changes a data directory, cut off by a power loss
// after each of its disk writes and flushes in turn: opened again as a fresh
// program opens it, the folder holds exactly what it held before or exactly
// what the whole operation gives, never a third state, its history included.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "data/data_files.h"
#include "files/data_change.h"
#include "support/menu_keys.h"
#include "tool/tool_steps.h"

namespace fs = std::filesystem;

namespace {

using Files = std::map<std::string, std::string>;

Files files_in(const fs::path& folder) {
    Files files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) files[entry.path().filename().string()] = host_bytes(entry.path());
    return files;
}

struct Operation {
    const char* name;
    const char* folder;      // the data directory it changes, below the drive root
    const char* dos_folder;  // the same as a DOS path
    std::function<void(Harness&)> fixture;
    std::function<void(Harness&)> run;
};

const Operation kOperations[] = {
    {"allocation run", "A/DATEN", "A:\\DATEN\\", small_school,
     [](Harness& h) {
         h.keys(Key::Enter, Key::Right, Key::Right, "N");
         h.run();
     }},
    {"student deletion", "A/DATEN", "A:\\DATEN\\", small_school,
     [](Harness& h) {
         h.keys(Key::Enter, Key::Right, "T", "Dietz", Key::Enter, "L");
         h.run();
     }},
    {"copy between paths", "C/ZIEL", "C:\\ZIEL\\",
     [](Harness& h) {
         small_school(h);
         fs::create_directories(h.root() / "C" / "ZIEL");
         h.write_file("C:\\ZIEL\\SCHUELER.DAT", std::string(63 * 7, 'x'));
         h.write_file("C:\\ZIEL\\ANZAHL.DAT", "   0   7   0   0");
         h.write_file("C:\\ZIEL\\SCHUELER.SRT", "   1   2   3   4   5   6   7");
     },
     [](Harness& h) {
         open_menu(h, Menu::Datenpfad);
         h.keys("k", Key::Enter, "C:\\ZIEL", Key::Enter, Key::Enter);
         h.run();
     }},
    {"new school year", "A/DATEN", "A:\\DATEN\\", small_school,
     [](Harness& h) {
         h.keys(Key::Enter, "n", Key::Enter);
         for (int entry = 0; entry < 5; ++entry) h.keys(Key::Enter);
         h.keys("x", "j");
         h.run_mondoklar();
     }},
    {"import", "A/DATEN", "A:\\DATEN\\", small_school,
     [](Harness& h) {
         run_tool(h, {"import", "students", write_host_file(h, "list.csv", "Neu;Nina;8a\nAlt;Otto;9a\n")});
     }},
    {"optimum --write", "A/DATEN", "A:\\DATEN\\", small_school,
     [](Harness& h) {
         run_tool(h, {"optimum", "--write", "--yes"});
     }},
    // The history's two files are compared with the data files: the undo and
    // its own entry come as a whole, or neither does.
    {"undo", "A/DATEN", "A:\\DATEN\\",
     [](Harness& h) {
         small_school(h);
         run_tool(h, {"import", "students", write_host_file(h, "list.csv", "Neu;Nina;8a\nAlt;Otto;9a\n")});
     },
     [](Harness& h) { run_tool(h, {"undo"}); }},
};

void PrintTo(const Operation& operation, std::ostream* out) {
    *out << operation.name;
}

class PowerLoss_ : public ::testing::TestWithParam<Operation> {};

TEST_P(PowerLoss_, LeavesTheFolderAsBeforeOrAsAfter) {
    const Operation& operation = GetParam();
    Files before, after;
    {
        Harness whole;
        operation.fixture(whole);
        before = files_in(whole.root() / operation.folder);
        operation.run(whole);
        after = files_in(whole.root() / operation.folder);
    }
    ASSERT_NE(before, after) << "the operation changes nothing";
    // Opening a file makes it, empty, before the step begins, as every
    // opening of the original did: the state before the step holds them.
    // The history's files come only with the step's commit.
    Files opened = before;
    for (const auto& [name, bytes] : after)
        if (name != history::kIndexName && name != history::kEntriesName) opened.emplace(name, std::string());

    int losses = 0;
    for (long steps = 0;; ++steps) {
        Harness h;
        operation.fixture(h);
        h.faults().cut_power_after(steps);
        bool lost = false;
        try {
            operation.run(h);
        } catch (const PowerLoss&) {
            lost = true;
        }
        // As the next program opens it.
        FaultSwitch power_back;
        Drives drives(h.root(), power_back);
        FolderLock held = drives.lock_folder(cp(operation.dos_folder));
        recover_data_directory(drives, held, cp(operation.dos_folder));
        Files now = files_in(h.root() / operation.folder);
        EXPECT_TRUE(now == before || now == opened || now == after)
            << operation.name << ": a third state after " << steps << " steps";
        if (!lost) break;
        ++losses;
    }
    EXPECT_GT(losses, 3) << operation.name;
}

INSTANTIATE_TEST_SUITE_P(EveryOperation, PowerLoss_, ::testing::ValuesIn(kOperations),
                         [](const ::testing::TestParamInfo<Operation>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

}  // namespace
