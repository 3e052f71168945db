#pragma once
// The files of a data directory and how they are opened: for direct access
// with their record length, created empty when missing. The path text always
// ends in a backslash; a file name is appended to it directly.
#include <string>
#include <string_view>

#include "files/drives.h"

namespace data_file {
inline const Text kCounters = "ANZAHL.DAT"_cp;
inline const Text kProjects = "PROJEKTE.DAT"_cp;
inline const Text kStudents = "SCHUELER.DAT"_cp;
inline const Text kHintText = "HINWEIS.TXT"_cp;
inline const Text kAllocationOrder = "ZAHLEN.SRT"_cp;
inline const Text kSortOrder = "SCHUELER.SRT"_cp;
inline constexpr int kHintLineLength = 76;
inline constexpr int kOrderRecordLength = 4;
}  // namespace data_file

inline const Text kDefaultDataPath = "A:\\DATEN\\"_cp;
// Where the program turns when the data path cannot be opened.
inline const Text kFallbackDataPath = "A:\\"_cp;

inline Text data_file_path(const Text& data_path, const Text& name) {
    return data_path + name;
}

RecordFile open_counter_file(Drives& drives, const Text& data_path);
RecordFile open_project_file(Drives& drives, const Text& data_path);
RecordFile open_student_file(Drives& drives, const Text& data_path);
