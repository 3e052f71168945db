/*
 * Runs the opening, reading and committing of data files under app.guard, so that a failed step is
 * answered by the error handler according to its place. The steps without a path argument look up
 * app.data_path inside the lambda, so a retry after the handler has changed the path opens the new
 * one. Writes take no guard, and commit_step later commits whatever change is open on the drives.
 */
#include "shell/data_steps.h"

DataChange open_change(Selvatrix& app) {
    return app.guard(Place::OpenDataFile, [&] { return DataChange(app.machine.drives, app.data_path); });
}

DataChange open_change(Selvatrix& app, const Text& data_path, Place place) {
    return app.guard(place, [&] { return DataChange(app.machine.drives, data_path); });
}

void commit_step(Selvatrix& app, Place place) {
    DataChange* change = app.machine.drives.changes().open;
    // Thrown outside the guard: a commit without an open change is a mistake in the order of
    // calls, which no retry could mend.
    if (!change) throw std::logic_error("no change to commit");
    app.guard(place, [&] { change->commit(); });
}

RecordFile open_counter_file(Selvatrix& app) {
    return app.guard(Place::OpenDataFile, [&] { return ::open_counter_file(app.machine.drives, app.data_path); });
}

RecordFile open_project_file(Selvatrix& app) {
    return app.guard(Place::OpenDataFile, [&] { return ::open_project_file(app.machine.drives, app.data_path); });
}

RecordFile open_student_file(Selvatrix& app) {
    return app.guard(Place::OpenDataFile, [&] { return ::open_student_file(app.machine.drives, app.data_path); });
}

void load_counters(Selvatrix& app) {
    // Taking up a data path finishes what an interruption left in it.
    app.guard(Place::OpenDataFile, [&] { recover_data_directory(app.machine.drives, app.data_path); });
    RecordFile file = open_counter_file(app);
    // One guard per counter, so a retry repeats a single read.
    for (Counter counter : kEveryCounter)
        app.counters[counter] = app.guard(Place::ReadCounters, [&] { return read_counter(file, counter); });
}

void write_counter(Selvatrix& app, RecordFile& counter_file, Counter counter) {
    ::write_counter(counter_file, counter, app.counters[counter]);
}

std::string read_record(Selvatrix& app, const RecordFile& file, long number, Place place) {
    return app.guard(place, [&] { return file.read(number); });
}

ProjectRecord read_project(Selvatrix& app, const RecordFile& projects, long number) {
    return ProjectRecord::parse(read_record(app, projects, number, Place::ReadProject));
}

StudentRecord read_student(Selvatrix& app, const RecordFile& students, long number) {
    return StudentRecord::parse(read_record(app, students, number, Place::ReadStudent));
}

void remove_record(Selvatrix& app, RecordFile& file, long number, long count, std::string_view blank) {
    // Goes upwards so that each record is read before it is overwritten: removing 2 of 4 moves 3
    // to 2 and 4 to 3, then blanks 4. When number equals count the loop does nothing and the blank
    // alone removes the record.
    for (long k = number + 1; k <= count; ++k) {
        std::string moved = read_record(app, file, k, Place::ReadRecordToMove);
        file.write(k - 1, moved);
    }
    file.write(count, blank);
}
