// A function that changes the data directory opens its files for writing at
// its start: a write-protected disk or a data file that is a folder shows the
// problem box there, before anything is typed; Enter tries the open again,
// Esc goes back to "Projekte" with nothing written.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>

#include "support/menu_checks.h"
#include "support/menu_keys.h"

namespace fs = std::filesystem;

namespace {

using Files = std::map<std::string, std::string>;

Files files_in(const fs::path& folder) {
    Files files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        files[fs::relative(entry.path(), folder).string()] =
            entry.is_regular_file() ? host_bytes(entry.path()) : "<folder>";
    return files;
}

// A school every function takes: wishes, an allocation, one student unplaced.
void school(Harness& h) {
    h.projects({{"Theater", "Frau Abel", 5, 13, 1, 2, 1}, {"Zirkus", "Herr Bohm", 5, 13, 1, 2, 1}});
    h.students(
        {{"Eder", "Eva", "7a", 1, 2, 1, 1}, {"Adler", "Anna", "7b", 2, 1, 2, 2}, {"Berger", "Ben", "9a", 2, 1, 1, 0}});
    for (const char* file : {"A:\\DATEN\\HINWEIS.TXT", "A:\\DATEN\\ZAHLEN.SRT", "A:\\DATEN\\SCHUELER.SRT"})
        h.write_file(file, "");
}

struct Function {
    const char* name;
    Menu menu;
    std::vector<const char*> keys;  // from the open menu to the function's start
    int place = 705;                // where it opens its first file
};

const Function kFunctions[] = {
    {"Eingeben von Projektdaten", Menu::Projekte, {"E", " "}},
    {"Ändern/Löschen von Projektdaten", Menu::Projekte, {"L"}},
    {"Eingeben von Schülerdaten", Menu::Schueler, {"E", " "}},
    {"EdiTieren von Schülerdaten", Menu::Schueler, {"T"}},
    {"Schülerdaten sortieren", Menu::Schueler, {"S", "N"}},
    {"Wünsche editieren", Menu::Schueler, {"W", "K"}},
    {"Neue Zuteilung starten", Menu::Zuteilung, {"N"}},
    {"Manuelle Restverteilung", Menu::Zuteilung, {"M"}},
    {"Schüler Umsetzen", Menu::Zuteilung, {"U"}},
    {"HinweisText editieren", Menu::Datenpfad, {"T"}, 710},
};

void reach(Harness& h, const Function& function) {
    open_menu(h, function.menu);
    for (const char* key : function.keys) h.keys(key);
}

// Makes the folder read-only for this process alone, in mount and user
// namespaces of its own; false where the system allows neither.
bool make_read_only(const fs::path& folder) {
    uid_t uid = ::getuid();
    gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    std::ofstream("/proc/self/setgroups") << "deny";
    std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
    std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) return false;
    return ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

bool read_only_mounts_work() {
    pid_t child = ::fork();
    if (child == 0) ::_exit(make_read_only(fs::temp_directory_path()) ? 0 : 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs the keys in a child process whose data folder is read-only, and tells
// whether the screen then passes the check.
bool passes_on_read_only_disk(Harness& h, const std::function<bool(Harness&)>& check) {
    pid_t child = ::fork();
    if (child == 0) {
        if (!make_read_only(h.root() / "A" / "DATEN")) ::_exit(2);
        h.run();
        bool passed = check(h);
        if (!passed) std::fputs(h.dump().c_str(), stderr);
        ::_exit(passed ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool shows_problem(Harness& h, const std::string& message) {
    return h.row(11).find(" Problem ") != std::string::npos && h.row(12).find(message) != std::string::npos;
}

}  // namespace

TEST(OpenErrors, AWriteProtectedDiskIsReportedWhereTheFunctionOpensItsFiles) {
    if (!read_only_mounts_work()) GTEST_SKIP() << "no mount namespaces here for a read-only disk";
    for (const Function& function : kFunctions) {
        SCOPED_TRACE(function.name);
        const std::string message =
            "Die verwendete Diskette ist schreibgeschützt! (Zeile " + std::to_string(function.place) + ")";
        Harness retried;
        school(retried);
        reach(retried, function);
        retried.keys(Key::Enter);
        EXPECT_TRUE(passes_on_read_only_disk(retried, [&](Harness& h) { return shows_problem(h, message); }))
            << "the box at the start, and again after Enter";

        Harness left;
        school(left);
        Files before = files_in(left.root() / "A" / "DATEN");
        reach(left, function);
        left.keys(Key::Esc);
        EXPECT_TRUE(passes_on_read_only_disk(left, [](Harness& h) { return bool(is_open(h, Menu::Projekte)); }))
            << "Esc goes back to the menu";
        EXPECT_EQ(files_in(left.root() / "A" / "DATEN"), before);
    }
}

TEST(OpenErrors, ADataFileThatIsAFolderIsReportedAtItsOpenAndNothingIsWritten) {
    struct Case {
        const char* name;
        const char* folder;
        Function function;
        const char* message;
    };
    const Case cases[] = {
        {"sort order", "SCHUELER.SRT", kFunctions[4], "(Zeile 510)"},
        {"allocation order", "ZAHLEN.SRT", kFunctions[6], "(Zeile 600)"},
        {"hint text", "HINWEIS.TXT", kFunctions[9], "(Zeile 710)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool retry : {true, false}) {
            Harness h;
            school(h);
            fs::remove(h.root() / "A" / "DATEN" / c.folder);
            fs::create_directory(h.root() / "A" / "DATEN" / c.folder);
            Files before = files_in(h.root() / "A" / "DATEN");
            reach(h, c.function);
            h.keys(retry ? Key::Enter : Key::Esc);
            h.run();
            if (retry)
                EXPECT_TRUE(
                    shows_problem(h, "Die angesprochenen Dateien sind zugriffsgeschützt! " + std::string(c.message)))
                    << h.dump();
            else
                EXPECT_TRUE(is_open(h, Menu::Projekte));
            EXPECT_EQ(files_in(h.root() / "A" / "DATEN"), before);
        }
    }
}
