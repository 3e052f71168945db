#pragma once
// The data-file steps every menu function uses, each guarded at its place.
#include <string>

#include "data/project_record.h"
#include "data/student_record.h"
#include "platform/data_change.h"
#include "shell/selvatrix.h"

// The change of the data directory that one menu entry makes, open while it
// runs: every file of the data path is read from it and written into it.
// Opening it checks the folder at place 705, where a vanished data path
// becomes "A:\".
struct EntryChange {
    explicit EntryChange(Selvatrix& app);
    // Another data path, checked at its own place.
    EntryChange(Selvatrix& app, const Text& data_path, Place place);
    DataChange change;
};

// Commits what the entry's step wrote; on a write error Enter commits again
// and Esc gives the step up: none of it is written, and the counters are
// read again as they stand on the disk.
void commit_step(Selvatrix& app, Place place);

// The shared open steps (place 705): a vanished data path becomes "A:\".
RecordFile open_counter_file(Selvatrix& app);
RecordFile open_project_file(Selvatrix& app);
RecordFile open_student_file(Selvatrix& app);

// The three files a mode that changes students holds open.
struct StudentFiles {
    RecordFile& counters;
    RecordFile& projects;
    RecordFile& students;
};

// Reads records 1 to 4 of ANZAHL.DAT into the counters.
void load_counters(Selvatrix& app);
// Writes the counter's value in memory into its own record.
void write_counter(Selvatrix& app, RecordFile& counter_file, Counter counter);

std::string read_record(Selvatrix& app, const RecordFile& file, long number, Place place);
void write_record(Selvatrix& app, RecordFile& file, long number, std::string_view bytes, Place place);

ProjectRecord read_project(Selvatrix& app, const RecordFile& projects, long number);
void write_project(Selvatrix& app, RecordFile& projects, long number, const ProjectRecord& project);
StudentRecord read_student(Selvatrix& app, const RecordFile& students, long number);
void write_student(Selvatrix& app, RecordFile& students, long number, const StudentRecord& student);

// Removes record `number` of `count` in use: every later record moves one
// place down and the last one in use is overwritten with `blank`.
void remove_record(Selvatrix& app, RecordFile& file, long number, long count, std::string_view blank);
