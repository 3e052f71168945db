/*
 * Builds a machine over a temporary folder, feeds it keys, and keeps one copy of the screen for
 * the read-back methods. Fixtures turn rows into fixed-length records and pass through
 * write_file(), while the record readers slice the same files by position; both sides find the
 * host file through host(), which resolves a DOS path on the machine's drives. students() and
 * projects() each end in counters(), which merges its values into the existing counter file, so
 * they can be called in either order. All run variants end in run_program(), which sets the screen
 * that row() and text() read afterwards.
 */
#include "support/harness.h"

#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "console/key_decoder.h"
#include "data/counters.h"
#include "data/data_files.h"
#include "data/number_field.h"
#include "data/profile.h"
#include "data/project_record.h"
#include "data/student_record.h"
#include "files/folder_lock.h"
#include "mondoklar/mondoklar.h"
#include "printer/job_finishing.h"

namespace fs = std::filesystem;

TempRoot::TempRoot() {
    std::random_device device;
    // Two random draws make the name, so that tests running at the same time get separate folders.
    path_ = fs::temp_directory_path() / ("selvatrix-test-" + std::to_string(device()) + std::to_string(device()));
    fs::create_directories(path_);
}

TempRoot::~TempRoot() {
    std::error_code ec;
    // The error_code form reports a failed removal without throwing, which a destructor must not
    // do.
    fs::remove_all(path_, ec);
}

OtherProgramLock::OtherProgramLock(const fs::path& folder) : fd_(open_locked_folder(folder)) {
    if (fd_ < 0) throw std::runtime_error("the test cannot lock " + folder.string());
}

OtherProgramLock::~OtherProgramLock() {
    ::close(fd_);
}

// Tries to take the lock itself: EWOULDBLOCK means that another open holds it. Any other error
// throws, so that a missing folder does not count as locked.
bool folder_is_locked(const fs::path& folder) {
    int fd = open_locked_folder(folder);
    if (fd < 0 && errno != EWOULDBLOCK) throw std::runtime_error("the test cannot open " + folder.string());
    // The probe gives up its own lock at once; otherwise the next caller would find the folder
    // locked.
    if (fd >= 0) ::close(fd);
    return fd < 0;
}

Harness::Harness() {
    // The console, clock, random sequence and root are declared before machine_, so they exist
    // before it and are destroyed after it.
    machine_ = std::make_unique<Machine>(console_, clock_, random_, root_.path());
    machine_->drives.provision();
    finish_jobs_with_pdf_and_text(machine_->printer);
}

void Harness::push(std::string_view utf8) {
    // Beyond ASCII as the terminal's bytes become keys: ş comes as s.
    KeyDecoder decoder;
    for (char byte : utf8) {
        // Plain ASCII skips the decoder, so an escape byte stays a single key and does not begin a
        // terminal sequence. While a sequence is pending, even an ASCII byte must go to the
        // decoder that is collecting it.
        if (static_cast<unsigned char>(byte) < 0x80 && !decoder.pending()) {
            console_.push(Key::character(byte));
            continue;
        }
        decoder.feed(static_cast<unsigned char>(byte));
        while (std::optional<Key> key = decoder.take()) console_.push(*key);
    }
}

void Harness::run() {
    run(selvatrix_menus());
}

void Harness::run(const MenuEntries& entries) {
    run(menus_with(entries));
}

void Harness::run(const MenuTable& menus) {
    run_program([&] { run_selvatrix(*machine_, menus); });
}

void Harness::run_mondoklar() {
    run_program([&] { ::run_mondoklar(*machine_); });
}

void Harness::run_program(const std::function<void()>& program) {
    // When the keys run out, ScriptExhausted unwinds the program and brings the screen of that
    // moment along. Only a normal return sets ended_; other exceptions go through to the test.
    try {
        program();
        ended_ = true;
        screen_ = machine_->screen;
    } catch (const ScriptExhausted& stop) {
        screen_ = stop.screen;
    }
}

std::string Harness::row(int r) const {
    return cp437::to_utf8(screen_.row_text(r));
}

std::string Harness::text(int r, int column, int length) const {
    return cp437::to_utf8(screen_.text(r, column, length));
}

fs::path Harness::host(std::string_view dos_path) const {
    return machine_->drives.resolve(cp(dos_path)).host;
}

void Harness::write_file(std::string_view dos_path, std::string_view bytes) {
    std::ofstream out(host(dos_path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string host_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::string Harness::file(std::string_view dos_path) const {
    return host_bytes(host(dos_path));
}

bool Harness::exists(std::string_view dos_path) const {
    try {
        return machine_->drives.resolve(cp(dos_path)).exists;
    } catch (const DosError&) {
        // A path that DOS would refuse counts as not existing.
        return false;
    }
}

void Harness::remove(std::string_view dos_path) {
    fs::remove_all(host(dos_path));
}

void Harness::students(const std::vector<StudentRow>& rows, int wishes, int allocated) {
    std::string bytes;
    int with_wishes = 0, placed = 0;
    for (const StudentRow& row : rows) {
        StudentRecord s;
        s.set_surname(cp(row.surname));
        s.set_first_name(cp(row.first_name));
        s.set_class_label(cp(row.class_label));
        // A row with three zeros leaves the wishes of the new record untouched; one wish other
        // than zero is enough to write all three.
        if (row.wish1 || row.wish2 || row.wish3) s.set_wishes(row.wish1, row.wish2, row.wish3);
        s.set_allocated_project(row.allocated);
        with_wishes += s.has_wishes() ? 1 : 0;
        placed += row.allocated > 0 ? 1 : 0;
        bytes += s.bytes();
    }
    write_file("A:\\DATEN\\SCHUELER.DAT", bytes);
    // The -1 keeps the project counter. Wishes and allocations are counted from the rows unless
    // the caller gives a value of zero or more: rows allocated to 1, 2 and 0 count as two placed,
    // but allocated = 5 writes 5. A test can thus make the counters disagree with the records.
    counters(-1, static_cast<int>(rows.size()), wishes >= 0 ? wishes : with_wishes,
             allocated >= 0 ? allocated : placed);
}

void Harness::projects(const std::vector<ProjectRow>& rows) {
    std::string bytes;
    for (const ProjectRow& row : rows) {
        ProjectRecord p;
        p.set_topic(cp(row.topic));
        p.set_leader(cp(row.leader));
        p.limits = ProjectRecord::limits_text(row.lowest, row.highest, row.minimum, row.maximum);
        // Zero is written as a count; only a negative value leaves the field as a new record has
        // it.
        if (row.allocated >= 0) p.set_allocated_count(row.allocated);
        bytes += p.bytes();
    }
    write_file("A:\\DATEN\\PROJEKTE.DAT", bytes);
    counters(static_cast<int>(rows.size()), -1, -1, -1);
}

// A negative value keeps the counter as it is.
void Harness::counters(int projects, int students, int wishes, int allocated) {
    std::string old = exists("A:\\DATEN\\ANZAHL.DAT") ? file("A:\\DATEN\\ANZAHL.DAT") : "";
    // Four fields of four bytes each. A missing or short file is filled up with blanks, so that
    // every substr below finds its four bytes. With projects = 2 and the rest -1, bytes 0 to 3 are
    // new and bytes 4 to 15 are copied.
    old.resize(16, ' ');
    std::string bytes;
    int values[4] = {projects, students, wishes, allocated};
    for (int i = 0; i < 4; ++i)
        bytes += values[i] >= 0 ? number_field(values[i], 4).bytes() : old.substr(static_cast<std::size_t>(4 * i), 4);
    write_file("A:\\DATEN\\ANZAHL.DAT", bytes);
}

std::string Harness::student_record(int number) const {
    std::string all = file("A:\\DATEN\\SCHUELER.DAT");
    // Numbers start at 1, so record 2 begins at byte 63. Number 0 wraps to a huge offset and, like
    // a number past the end, gives an empty string.
    auto start = static_cast<std::size_t>((number - 1) * StudentRecord::kLength);
    return start < all.size() ? all.substr(start, StudentRecord::kLength) : "";
}

std::string Harness::project_record(int number) const {
    std::string all = file("A:\\DATEN\\PROJEKTE.DAT");
    auto start = static_cast<std::size_t>((number - 1) * ProjectRecord::kLength);
    return start < all.size() ? all.substr(start, ProjectRecord::kLength) : "";
}

int Harness::counter(int record) const {
    std::string all = file("A:\\DATEN\\ANZAHL.DAT");
    // Records follow the order of counters(): 3 is the wishes, at bytes 8 to 11. A missing file or
    // field reads as 0.
    auto start = static_cast<std::size_t>((record - 1) * 4);
    return start < all.size() ? static_cast<int>(numeric_value(all.substr(start, 4))) : 0;
}

void Harness::header_line(std::string_view utf8) {
    write_file(kProfilePath, profile_file_text(Profile{kDefaultDataPath, cp(utf8)}));
}

void Harness::hint_text(std::string_view bytes) {
    write_file("A:\\DATEN\\HINWEIS.TXT", bytes);
}

std::vector<std::string> Harness::printer_jobs() const {
    std::vector<std::string> jobs;
    for (const fs::path& path : machine_->printer.jobs()) jobs.push_back(host_bytes(path));
    return jobs;
}
