/*
 * Pairs each data file with its record length, so that callers need not know either. Files to be
 * written are opened through a DataChange, while the views go straight to the drives and take the
 * data path instead.
 */
#include "data/data_files.h"

RecordFile counter_file(DataChange& change) {
    return change.records(data_file::kCounters, kCounterRecordLength);
}

RecordFile project_file(DataChange& change) {
    return change.records(data_file::kProjects, ProjectRecord::kLength);
}

RecordFile student_file(DataChange& change) {
    return change.records(data_file::kStudents, StudentRecord::kLength);
}

std::optional<RecordFile> student_number_file(DataChange& change) {
    // Asked before opening, because opening creates a missing file. Callers must be ready for an
    // empty result.
    if (!change.holds(data_file::kStudentNumbers)) return std::nullopt;
    return change.records(data_file::kStudentNumbers, data_file::kStudentNumberLength);
}

RecordView view_counter_file(Drives& drives, const Text& data_path) {
    return drives.view_records(data_file_path(data_path, data_file::kCounters), kCounterRecordLength);
}

RecordView view_project_file(Drives& drives, const Text& data_path) {
    return drives.view_records(data_file_path(data_path, data_file::kProjects), ProjectRecord::kLength);
}

RecordView view_student_file(Drives& drives, const Text& data_path) {
    return drives.view_records(data_file_path(data_path, data_file::kStudents), StudentRecord::kLength);
}
