#pragma once
// The files of a data directory and how they are opened: for direct access
// with their record length, created empty when missing. The path text always
// ends in a backslash; a file name is appended to it directly.
#include <optional>
#include <string>
#include <string_view>

#include "data/counters.h"
#include "data/project_record.h"
#include "data/student_record.h"
#include "files/data_change.h"
#include "files/drives.h"

namespace data_file {
inline const Text kCounters = "ANZAHL.DAT"_cp;
inline const Text kProjects = "PROJEKTE.DAT"_cp;
inline const Text kStudents = "SCHUELER.DAT"_cp;
inline const Text kHintText = "HINWEIS.TXT"_cp;
inline const Text kAllocationOrder = "ZAHLEN.SRT"_cp;
inline const Text kSortOrder = "SCHUELER.SRT"_cp;
// The school's own number of each student (the "Schüler-Nr." of its
// administration), record s beside student s, left-aligned and
// blank-padded; a directory without the file keeps no numbers.
inline const Text kStudentNumbers = "SCHUELNR.DAT"_cp;
inline constexpr int kHintLineLength = 76;
inline constexpr int kOrderRecordLength = 4;
inline constexpr int kStudentNumberLength = 20;
}  // namespace data_file

// The most records a data directory holds: the counters have four digits and
// project numbers three (the wish and allocated-project fields).
inline constexpr int kMostStudents = 9999;
inline constexpr int kMostProjects = 999;

// Every file a change of a data directory may write, each at most as large
// as 9,999 of its records.
inline constexpr std::uint64_t records_of(int record_length) {
    return static_cast<std::uint64_t>(kMostStudents) * static_cast<std::uint64_t>(record_length);
}
inline constexpr DataFileBound kDataDirectoryFiles[] = {
    {"ANZAHL.DAT", records_of(kCounterRecordLength)},
    {"PROJEKTE.DAT", records_of(ProjectRecord::kLength)},
    {"SCHUELER.DAT", records_of(StudentRecord::kLength)},
    {"HINWEIS.TXT", records_of(data_file::kHintLineLength)},
    {"ZAHLEN.SRT", records_of(data_file::kOrderRecordLength)},
    {"SCHUELER.SRT", records_of(data_file::kOrderRecordLength)},
    {"SCHUELNR.DAT", records_of(data_file::kStudentNumberLength)},
    // The history of the steps: its index, and its entries, which may hold
    // twice the bound before the dropped ones are cleared away, and a new one.
    {history::kIndexName, history::kMostIndexBytes},
    {history::kEntriesName, 3 * history::kMostBytes},
};

inline const Text kDefaultDataPath = "A:\\DATEN\\"_cp;
// Where the program turns when the data path cannot be opened.
inline const Text kFallbackDataPath = "A:\\"_cp;

inline Text data_file_path(const Text& data_path, const Text& name) {
    return data_path + name;
}

// One change of the data directory at `data_path`, which this program holds
// as `folder`.
inline DataChange open_data_change(Drives& drives, const FolderLock& folder, const Text& data_path) {
    return DataChange(drives, folder, data_path, kDataDirectoryFiles);
}
inline journal::Recovery recover_data_directory(Drives& drives, const FolderLock& folder, const Text& data_path) {
    return recover_data_directory(drives, folder, data_path, kDataDirectoryFiles);
}

// The three files most steps change, from their change.
RecordFile counter_file(DataChange& change);
RecordFile project_file(DataChange& change);
RecordFile student_file(DataChange& change);

// SCHUELNR.DAT from the change when the directory keeps student numbers;
// none when it keeps none, so that a step makes no such file.
std::optional<RecordFile> student_number_file(DataChange& change);

// The same files as the disk holds them, for reading only.
RecordView view_counter_file(Drives& drives, const Text& data_path);
RecordView view_project_file(Drives& drives, const Text& data_path);
RecordView view_student_file(Drives& drives, const Text& data_path);
