#pragma once
// The files of a data directory and how they are opened: for direct access
// with their record length, created empty when missing. The path text always
// ends in a backslash; a file name is appended to it directly.
#include <string>
#include <string_view>

#include "platform/drives.h"

namespace data_file {
inline constexpr std::string_view kCounters = "ANZAHL.DAT";
inline constexpr std::string_view kProjects = "PROJEKTE.DAT";
inline constexpr std::string_view kStudents = "SCHUELER.DAT";
inline constexpr std::string_view kHintText = "HINWEIS.TXT";
inline constexpr std::string_view kAllocationOrder = "ZAHLEN.SRT";
inline constexpr std::string_view kSortOrder = "SCHUELER.SRT";
inline constexpr int kHintLineLength = 76;
inline constexpr int kOrderRecordLength = 4;
}  // namespace data_file

inline constexpr std::string_view kDefaultDataPath = "A:\\DATEN\\";
// Where the program turns when the data path cannot be opened.
inline constexpr std::string_view kFallbackDataPath = "A:\\";

inline std::string data_file_path(std::string_view data_path, std::string_view name) {
    return std::string(data_path) + std::string(name);
}

RecordFile open_counter_file(Drives& drives, std::string_view data_path);
RecordFile open_project_file(Drives& drives, std::string_view data_path);
RecordFile open_student_file(Drives& drives, std::string_view data_path);
