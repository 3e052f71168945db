/*
 * Opens the editor's data files for reading, or for writing as one change, and commits that
 * change; each fallible step runs through the app's guard, which repeats it or ends the program.
 */
#include "mondoklar/mondoklar_app.h"

void open_editor_files(Mondoklar& app) {
    app.close_files();
    app.counter_file = app.guard([&] { return view_counter_file(app.machine.drives, app.data_path); });
    app.student_file = app.guard([&] { return view_student_file(app.machine.drives, app.data_path); });
}

ClassChange open_change(Mondoklar& app) {
    DataChange change = app.guard([&] { return open_data_change(app.machine.drives, app.data_folder, app.data_path); });
    RecordFile counters = app.guard([&] { return counter_file(change); });
    RecordFile students = app.guard([&] { return student_file(change); });
    // The record files are made from change before it is moved, so the moves come last.
    return {std::move(change), std::move(counters), std::move(students)};
}

void commit_change(Mondoklar& app, ClassChange& change, const Text& step) {
    app.guard([&] { change.change.commit({.name = step, .program = "MONDO-KLAR", .at = app.machine.clock.now()}); });
}
