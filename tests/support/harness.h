#pragma once
// Drives the real program on a scripted console and a fresh drive root with
// a fixed date and random sequence, then lets a test read the screen as it
// stood when the keys ran out, the files and the printer jobs.
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/scripted_console.h"
#include "files/step_history.h"
#include "machine/machine.h"
#include "support/menu_entries.h"
#include "text/cp437.h"

// The step of a change a test commits by itself.
inline const history::Step kTestStep{.name = "Schritt eines Tests"_cp, .program = "test", .at = {}};

// A step between two keys, run when the program waits for the next key.
struct Action {
    std::function<void()> run;
};

struct StudentRow {
    std::string surname, first_name, class_label;  // UTF-8
    int wish1 = 0, wish2 = 0, wish3 = 0;
    int allocated = 0;
};

struct ProjectRow {
    std::string topic, leader;  // UTF-8
    int lowest = 5, highest = 13, minimum = 1, maximum = 20;
    int allocated = -1;  // -1: three blanks
};

// A folder that is removed with the object.
class TempRoot {
  public:
    TempRoot();
    ~TempRoot();
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Another program working in a folder of the host: an open of the folder of
// its own holds the exclusive lock, as a second program's open would.
class OtherProgramLock {
  public:
    explicit OtherProgramLock(const std::filesystem::path& folder);
    ~OtherProgramLock();
    OtherProgramLock(const OtherProgramLock&) = delete;
    OtherProgramLock& operator=(const OtherProgramLock&) = delete;

  private:
    int fd_;
};

// Whether some program holds the folder's lock now: a fresh open cannot take it.
bool folder_is_locked(const std::filesystem::path& folder);

class Harness {
  public:
    Harness();

    // Queues keys: a text types each of its characters (UTF-8 in), a Key is
    // one key, an Action runs when the program waits for the key after it.
    template <class... Keys>
    Harness& keys(const Keys&... keys) {
        (push(keys), ...);
        return *this;
    }
    // Runs SELVA-TRIX from its start until it ends or the keys run out.
    void run();
    // The same with menu functions of the test's own.
    void run(const MenuEntries& entries);
    void run(const MenuTable& menus);
    // Runs MONDO-KLAR on the same machine instead.
    void run_mondoklar();
    bool ended() const { return ended_; }

    // Screen read-back as UTF-8, of the screen when the keys ran out.
    std::string row(int row) const;
    std::string text(int row, int column, int length) const;
    std::uint8_t attr(int row, int column) const { return screen_.attr(row, column); }
    const Screen& screen() const { return screen_; }
    // Every screen the program showed while it worked without waiting for a key.
    const std::vector<Screen>& shown() const { return console_.shown(); }
    std::string dump() const { return screen_.dump(); }

    // Files, by DOS path ("A:\\DATEN\\SCHUELER.DAT"), as raw bytes.
    std::filesystem::path host(std::string_view dos_path) const;
    void write_file(std::string_view dos_path, std::string_view bytes);
    std::string file(std::string_view dos_path) const;
    bool exists(std::string_view dos_path) const;
    void remove(std::string_view dos_path);

    // Fixtures in A:\DATEN\ (the default data path); the counters follow the rows.
    void students(const std::vector<StudentRow>& rows, int wishes = -1, int allocated = -1);
    void projects(const std::vector<ProjectRow>& rows);
    void counters(int projects, int students, int wishes, int allocated);
    // A:\PROFIL.DAT with the default data path and grades and this list header line.
    void header_line(std::string_view utf8);
    // HINWEIS.TXT of A:\DATEN\: the bytes of its records, as given.
    void hint_text(std::string_view bytes);
    std::string student_record(int number) const;  // raw 63 bytes
    std::string project_record(int number) const;  // raw 103 bytes
    int counter(int record) const;

    std::vector<std::string> printer_jobs() const;

    FaultSwitch& faults() { return machine_->faults; }
    Machine& machine() { return *machine_; }
    void set_random(std::vector<double> values) { random_ = SequenceRandom(std::move(values)); }
    const std::filesystem::path& root() const { return root_.path(); }

  private:
    // Runs a program until it ends or the keys run out, and keeps the screen of that moment.
    void run_program(const std::function<void()>& program);
    void push(const Key& key) { console_.push(key); }
    void push(const Action& action) { console_.push_action(action.run); }
    void push(std::string_view utf8);
    void push(const char* utf8) { push(std::string_view(utf8)); }
    void push(const std::string& utf8) { push(std::string_view(utf8)); }

    TempRoot root_;
    FixedClock clock_{DateTime{1990, 3, 5, 10, 30, 0}};
    SequenceRandom random_{{0.5}};
    ScriptedConsole console_;
    std::unique_ptr<Machine> machine_;
    Screen screen_;
    bool ended_ = false;
};

// The DOS error number a step fails with, or 0.
template <class Step>
int error_of(Step&& step) {
    try {
        step();
    } catch (const DosError& error) {
        return error.number;
    }
    return 0;
}

// The bytes of a file of the host, empty when it cannot be read.
std::string host_bytes(const std::filesystem::path& path);

// Expected CP437 text written as UTF-8 in a test.
inline Text cp(std::string_view utf8) {
    return cp437::from_utf8(utf8);
}
Text cp(const Text&) = delete;  // already CP437
// The same as the bytes of a file or a printer job.
inline std::string cp_bytes(std::string_view utf8) {
    return cp(utf8).bytes();
}

// Failures show CP437 text as the characters it stands for.
inline void PrintTo(const Text& text, std::ostream* out) {
    *out << '"' << cp437::to_utf8(text) << '"';
}

// The data files of the default data path, as DOS paths.
inline constexpr const char* kStudentsFile = "A:\\DATEN\\SCHUELER.DAT";
inline constexpr const char* kProjectsFile = "A:\\DATEN\\PROJEKTE.DAT";
inline constexpr const char* kCountersFile = "A:\\DATEN\\ANZAHL.DAT";
inline constexpr const char* kSortOrderFile = "A:\\DATEN\\SCHUELER.SRT";
inline constexpr const char* kStudentNumbersFile = "A:\\DATEN\\SCHUELNR.DAT";
