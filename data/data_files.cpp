/*
 * Opens the data files with the record length that belongs to each, so that callers need to know
 * only the data path.
 */
#include "data/data_files.h"

#include "data/counters.h"
#include "data/project_record.h"
#include "data/student_record.h"

RecordFile open_counter_file(Drives& drives, const Text& data_path) {
    return drives.open_record(data_file_path(data_path, data_file::kCounters), kCounterRecordLength);
}

RecordFile open_project_file(Drives& drives, const Text& data_path) {
    return drives.open_record(data_file_path(data_path, data_file::kProjects), ProjectRecord::kLength);
}

RecordFile open_student_file(Drives& drives, const Text& data_path) {
    return drives.open_record(data_file_path(data_path, data_file::kStudents), StudentRecord::kLength);
}
