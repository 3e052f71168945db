/*
 * Loads a school from the drive root: the profile first, then the data directory it or the caller
 * names. read_school locks that directory and recovers it before reading the counters, because the
 * counters decide how many project, student and number records are read. Missing record files
 * yield default or blank records, so the lists keep the lengths the counters give. The other
 * functions word names, places and DOS errors for the tool's messages.
 */
#include "tool/school/school.h"

#include <algorithm>

#include "data/data_files.h"
#include "files/data_change.h"
#include "text/cp437.h"
#include "tool/school/refusal.h"

std::string at_file(const std::string& file, const std::string& message) {
    return file + ": " + message;
}

std::string at_line(const std::string& file, long line, const std::string& message) {
    return file + ", Zeile " + std::to_string(line) + ": " + message;
}

// Gives "Surname, First name (class)"; without a first name the comma goes too.
std::string student_name(const StudentRecord& student) {
    Text first_name = trim_right(student.first_name);
    return cp437::to_utf8(trim_right(student.surname)) + (first_name.empty() ? "" : ", " + cp437::to_utf8(first_name)) +
           " (" + cp437::to_utf8(student.class_label()) + ")";
}

std::string location_line(const School& school, const std::filesystem::path& root) {
    return "Datenverzeichnis " + cp437::to_utf8(school.profile.data_path) + " (Ordner " + school.folder.string() +
           ") in der Laufwerkswurzel " + root.string();
}

// Needs the final data path, which read_school settles before its first call.
Text School::file(const Text& name) const {
    return data_file_path(profile.data_path, name);
}

// Builds a sentence from the error number, the path and the reason, where there is one: a full
// disk with a description ending in D:\DATA\X.DAT gives "Der Datenträger ist voll: D:\DATA\X.DAT."
std::string dos_error_text(const DosError& error) {
    std::string what;
    switch (error.number) {
        case dos::kDiskFull:
            what = "Der Datenträger ist voll";
            break;
        case dos::kWriteProtected:
            what = "Der Datenträger ist schreibgeschützt";
            break;
        case dos::kAccessError:
            what = "Der Zugriff wurde verweigert";
            break;
        case dos::kFileNotFound:
        case dos::kPathNotFound:
            what = "Die Datei oder der Ordner fehlt";
            break;
        case dos::kTooManyFiles:
            what = "Es sind zu viele Dateien offen";
            break;
        default:
            what = "Die Datei lässt sich nicht lesen oder schreiben";
            break;
    }
    // The file the failure names: the DOS path its description ends with.
    std::string described = cp437::to_utf8(Text::from_bytes(error.what()));
    // The size stands for "no path found". The loop does not stop at a hit, so the last drive
    // letter from A to F followed by ":\" wins, and all text from there on is taken as the path.
    std::size_t path = described.size();
    for (std::size_t at = 0; at + 2 < described.size(); ++at)
        if (described[at] >= 'A' && described[at] <= 'F' && described[at + 1] == ':' && described[at + 2] == '\\')
            path = at;
    if (path < described.size()) what += ": " + described.substr(path);
    if (!error.reason.empty()) what += " ist " + error.reason;
    return what + ".";
}

namespace {

// One profile item; past the end of the file it keeps its default.
template <class Read>
void read_item(const ProfileReader& profile, Read&& read) {
    if (profile.at_end()) return;
    try {
        read();
    } catch (const DosError& error) {
        // An item that breaks off at the end of the file counts as missing as well: the read
        // throws before its assignment, so the default survives. Other errors go on to the caller.
        if (error.number != dos::kPastEnd) throw;
    }
}

Text directory_path(Text path) {
    if (path.empty() || path.back() != '\\') path += '\\';
    return path;
}

// Reading never creates a file: a missing one holds no records.
std::optional<RecordView> open_existing(Drives& drives, const Text& dos_path, int record_length) {
    if (!drives.resolve(dos_path).exists) return std::nullopt;
    return drives.view_records(dos_path, record_length);
}

// Returns one entry per counted record, with record n at index n - 1. If the file is missing, each
// entry is parsed from an empty string, so callers can index up to the count without asking
// whether the file exists.
template <class Record>
std::vector<Record> read_records(Drives& drives, const Text& dos_path, int count) {
    std::vector<Record> records;
    std::optional<RecordView> file = open_existing(drives, dos_path, Record::kLength);
    for (long number = 1; number <= count; ++number)
        records.push_back(Record::parse(file ? file->read(number) : std::string()));
    return records;
}

// NUL bytes, where records were never written, count as blanks.
std::vector<Text> read_student_numbers(Drives& drives, const Text& dos_path, int count) {
    std::optional<RecordView> file = open_existing(drives, dos_path, data_file::kStudentNumberLength);
    std::vector<Text> numbers;
    for (long number = 1; number <= count; ++number) {
        std::string bytes = file ? file->read(number) : std::string();
        // Done before trimming, so that a record of NUL bytes shrinks to an empty number.
        std::replace(bytes.begin(), bytes.end(), '\0', ' ');
        numbers.push_back(trim_left(trim_right(Text::from_bytes(bytes))));
    }
    return numbers;
}

Counters read_counters(Drives& drives, const Text& dos_path) {
    std::optional<RecordView> file = open_existing(drives, dos_path, kCounterRecordLength);
    return file ? read_counters(*file) : Counters{};
}

}  // namespace

// The defaults are set first and overwritten item by item. The reads must keep the order of the
// items in the file; a profile that ends after the header line leaves both grades at their
// defaults. The grade rule runs last, when both grades are known.
Profile read_profile(Drives& drives) {
    Profile profile;
    profile.data_path = kDefaultDataPath;
    profile.header_line = kDefaultHeaderLine;
    ProfileReader input(drives.open_input(kProfilePath));
    read_item(input, [&] { profile.data_path = input.data_path(); });
    read_item(input, [&] { profile.header_line = input.header_line(); });
    read_item(input, [&] { profile.lowest_grade = input.grade(); });
    read_item(input, [&] { profile.highest_grade = input.grade(); });
    apply_grade_rule(profile.lowest_grade, profile.highest_grade);
    return profile;
}

School read_school(Drives& drives, const std::optional<std::string>& data_path) {
    School school;
    school.profile = read_profile(drives);
    if (data_path) school.profile.data_path = cp437::from_utf8(*data_path);
    school.profile.data_path = directory_path(school.profile.data_path);
    try {
        // The lock is taken before anything in the directory is read and is kept in the School,
        // from which write_in_one_change passes it on for a later change.
        school.lock = drives.lock_folder(school.profile.data_path);
        school.folder = drives.resolve(school.profile.data_path).host;
    } catch (const DosError& error) {
        // Only a missing path or a drive that is not ready means that the directory does not
        // exist; other errors keep their own text, as advice to create the directory would
        // mislead.
        if (error.number != dos::kPathNotFound && error.number != dos::kDiskNotReady)
            throw Refusal(dos_error_text(error));
        throw Refusal(at_file(cp437::to_utf8(school.profile.data_path),
                              "Dieses Datenverzeichnis gibt es nicht. SELVA-TRIX legt es an: Menü »Datenpfad«, "
                              "»Zusätzlichen Pfad anlegen«."));
    }
    try {
        // Has to precede the reads below, so that counters and records come from the recovered
        // state and fit together.
        school.recovery = recover_data_directory(drives, school.lock, school.profile.data_path);
    } catch (const DosError& error) {
        throw Refusal(dos_error_text(error));
    }
    school.counters = read_counters(drives, school.file(data_file::kCounters));
    school.projects = read_records<ProjectRecord>(drives, school.file(data_file::kProjects), school.counters.projects);
    school.students = read_records<StudentRecord>(drives, school.file(data_file::kStudents), school.counters.students);
    // Kept apart from the numbers themselves, because student_numbers has one entry per student
    // even without the file: blank entries alone do not tell whether it exists.
    school.keeps_student_numbers = drives.resolve(school.file(data_file::kStudentNumbers)).exists;
    school.student_numbers =
        read_student_numbers(drives, school.file(data_file::kStudentNumbers), school.counters.students);
    return school;
}
