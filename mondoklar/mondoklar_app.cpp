#include "mondoklar/mondoklar_app.h"

void open_editor_files(Mondoklar& app) {
    app.close_files();
    app.counter_file = app.guard([&] { return open_counter_file(app.machine.drives, app.data_path); });
    app.student_file = app.guard([&] { return open_student_file(app.machine.drives, app.data_path); });
}

DataChange open_change(Mondoklar& app) {
    return app.guard([&] { return DataChange(app.machine.drives, app.data_path); });
}

void commit_change(Mondoklar& app, DataChange& change) {
    app.guard([&] { change.commit(); });
}
