#include "shell/data_steps.h"

namespace {

// The path once its folder is there and what an interruption left in it is
// finished; the handler may turn the current path into "A:\\" on the way.
const Text& ready_data_path(Selvatrix& app, const Text& data_path, Place place) {
    app.guard(place, [&] { recover_data_directory(app.machine.drives, data_path); });
    return data_path;
}

}  // namespace

EntryChange::EntryChange(Selvatrix& app)
    : change(app.machine.drives, ready_data_path(app, app.data_path, Place::OpenDataFile)) {}

EntryChange::EntryChange(Selvatrix& app, const Text& data_path, Place place)
    : change(app.machine.drives, ready_data_path(app, data_path, place)) {}

void commit_step(Selvatrix& app, Place place) {
    DataChange* change = app.machine.drives.changes().open;
    if (!change) throw std::logic_error("no change to commit");
    try {
        app.guard(place, [&] { change->commit(); });
    } catch (const BackToMenu&) {
        change->abandon();
        throw;
    }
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
    for (Counter counter : {Counter::Projects, Counter::Students, Counter::Wishes, Counter::Allocated})
        app.counters[counter] = app.guard(Place::ReadCounters, [&] { return read_counter(file, counter); });
}

void write_counter(Selvatrix& app, RecordFile& counter_file, Counter counter) {
    app.guard(Place::WriteCounter, [&] { ::write_counter(counter_file, counter, app.counters[counter]); });
}

std::string read_record(Selvatrix& app, const RecordFile& file, long number, Place place) {
    return app.guard(place, [&] { return file.read(number); });
}

void write_record(Selvatrix& app, RecordFile& file, long number, std::string_view bytes, Place place) {
    app.guard(place, [&] { file.write(number, bytes); });
}

ProjectRecord read_project(Selvatrix& app, const RecordFile& projects, long number) {
    return ProjectRecord::parse(read_record(app, projects, number, Place::ReadProject));
}

void write_project(Selvatrix& app, RecordFile& projects, long number, const ProjectRecord& project) {
    write_record(app, projects, number, project.bytes(), Place::WriteProject);
}

StudentRecord read_student(Selvatrix& app, const RecordFile& students, long number) {
    return StudentRecord::parse(read_record(app, students, number, Place::ReadStudent));
}

void write_student(Selvatrix& app, RecordFile& students, long number, const StudentRecord& student) {
    write_record(app, students, number, student.bytes(), Place::WriteStudent);
}

void remove_record(Selvatrix& app, RecordFile& file, long number, long count, std::string_view blank) {
    for (long k = number + 1; k <= count; ++k) {
        std::string moved = read_record(app, file, k, Place::ReadRecordToMove);
        write_record(app, file, k - 1, moved, Place::WriteMovedRecord);
    }
    write_record(app, file, count, blank, Place::BlankLastRecord);
}
