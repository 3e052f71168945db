#pragma once
// The data-file steps every menu function uses. Opens and reads are guarded
// at their places; writes go into the entry's change in memory, where they
// cannot fail, and reach the disk with commit_step.
#include <string>

#include "data/project_record.h"
#include "data/student_record.h"
#include "files/data_change.h"
#include "shell/selvatrix.h"

// The change of the data directory that one menu entry makes, opened at its
// start: every file the entry changes is opened from it. The current path's
// opens at place 705, where a vanished data path becomes "A:\\"; another
// path's, held as `folder`, at its own place. A path that no longer leads to
// the folder held shows a problem box and goes back to the menu.
DataChange open_change(Selvatrix& app);
DataChange open_change(Selvatrix& app, const Text& data_path, const FolderLock& folder, Place place);

// Commits what the entry's step wrote, under the step's name in the history
// of the directory; on a write error Enter commits again and Esc gives the
// step up: none of it is written, and the counters are read again as they
// stand on the disk.
void commit_step(Selvatrix& app, DataChange& change, Place place, const Text& step);

// The shared open steps (place 705): a vanished data path becomes "A:\\".
RecordFile open_counter_file(Selvatrix& app, DataChange& change);
RecordFile open_project_file(Selvatrix& app, DataChange& change);
RecordFile open_student_file(Selvatrix& app, DataChange& change);
// The same files for reading only, as the disk holds them.
RecordView view_counter_file(Selvatrix& app);
RecordView view_project_file(Selvatrix& app);
RecordView view_student_file(Selvatrix& app);

// The three files a mode that changes students holds open, and their change.
struct StudentFiles {
    DataChange& change;
    RecordFile& counters;
    RecordFile& projects;
    RecordFile& students;
};

// Finishes what an interruption left in the data directory, then reads
// records 1 to 4 of ANZAHL.DAT into the counters.
void load_counters(Selvatrix& app);
// Writes the counter's value in memory into its own record.
void write_counter(Selvatrix& app, RecordFile& counter_file, Counter counter);

std::string read_record(Selvatrix& app, const RecordView& file, long number, Place place);

ProjectRecord read_project(Selvatrix& app, const RecordView& projects, long number);
StudentRecord read_student(Selvatrix& app, const RecordView& students, long number);

// Removes record `number` of `count` in use: every later record moves one
// place down and the last one in use is overwritten with `blank`.
void remove_record(Selvatrix& app, RecordFile& file, long number, long count, std::string_view blank);
