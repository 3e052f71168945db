/*
 * Carries out the opens, reads and commits of the data files inside app.guard, each under the
 * place where an error is to be handled. An entry that changes data opens a DataChange, opens its
 * files from that change, writes to them and ends with commit_step; the view functions need no
 * change and go by the current data path. A replaced folder, met on opening a change or on
 * committing, ends in a box and a return to the menu. A dropped step is reported both by
 * open_change and by load_counters.
 */
#include "shell/data_steps.h"

#include "ui/control_flow.h"
#include "ui/message_box.h"

namespace {

// " Problem ": the data path leads to another folder than the one held.
[[noreturn]] void refuse_replaced_folder(Selvatrix& app, const FolderReplaced& replaced) {
    show_box(app.machine, {.top = 13,
                           .left = 5,
                           .rows = 7,
                           .columns = 71,
                           .colours = app.colours[ColourGroup::Error],
                           .title = " Problem "_cp,
                           .lines = {{1, "Der Ordner des Datenpfades wurde ersetzt oder verschoben,"_cp},
                                     {2, replaced.data_path},
                                     {3, "während SELVA-TRIX darin arbeitete. Es wird nichts hineingeschrieben."_cp},
                                     {4, "Bitte SELVA-TRIX beenden und neu starten."_cp}},
                           .bottom_title = kAnyKeyHint});
    // Thrown and not returned: open_change has no DataChange to hand back from its catch block,
    // and commit_step must not look successful to its caller.
    throw BackToMenu{};
}

// " Hinweis ": a step an interruption left half-written, or one that is no
// step of this system's, was dropped before anything of it was applied.
void show_dropped_step(Selvatrix& app, journal::Recovery recovery, const Text& data_path) {
    if (recovery != journal::Recovery::Dropped) return;
    show_box(app.machine, {.top = 14,
                           .left = 5,
                           .rows = 6,
                           .columns = 71,
                           .colours = app.colours[ColourGroup::Hint],
                           .title = " Hinweis "_cp,
                           .lines = {{1, "Ein unterbrochener oder fremder Änderungsschritt wurde verworfen:"_cp},
                                     {2, data_path + "CHANGE.JNL"_cp},
                                     {3, "Die Daten sind wie vor diesem Schritt."_cp}},
                           .bottom_title = kAnyKeyHint});
}

}  // namespace

DataChange open_change(Selvatrix& app) {
    // Path and folder are passed on by reference, and the guarded lambda captures them by
    // reference too. Should place 705 switch the path to "A:\\", a further run of the lambda sees
    // the new one; a copy would keep the old.
    return open_change(app, app.data_path, app.data_folder, Place::OpenDataFile);
}

DataChange open_change(Selvatrix& app, const Text& data_path, const FolderLock& folder, Place place) {
    try {
        DataChange change = app.guard(place, [&] { return open_data_change(app.machine.drives, folder, data_path); });
        // Takes the path from the change itself, so the box names the directory that was really
        // opened.
        show_dropped_step(app, change.recovery(), change.data_path());
        return change;
    } catch (const FolderReplaced& replaced) {
        refuse_replaced_folder(app, replaced);
    }
}

void commit_step(Selvatrix& app, DataChange& change, Place place, const Text& step) {
    try {
        // The clock is read inside the lambda, so a commit repeated after a write error carries
        // the time of the repetition.
        app.guard(place,
                  [&] { change.commit({.name = step, .program = "SELVA-TRIX", .at = app.machine.clock.now()}); });
    } catch (const FolderReplaced& replaced) {
        refuse_replaced_folder(app, replaced);
    }
}

RecordFile open_counter_file(Selvatrix& app, DataChange& change) {
    return app.guard(Place::OpenDataFile, [&] { return counter_file(change); });
}

RecordFile open_project_file(Selvatrix& app, DataChange& change) {
    return app.guard(Place::OpenDataFile, [&] { return project_file(change); });
}

RecordFile open_student_file(Selvatrix& app, DataChange& change) {
    return app.guard(Place::OpenDataFile, [&] { return student_file(change); });
}

RecordView view_counter_file(Selvatrix& app) {
    return app.guard(Place::OpenDataFile, [&] { return ::view_counter_file(app.machine.drives, app.data_path); });
}

RecordView view_project_file(Selvatrix& app) {
    return app.guard(Place::OpenDataFile, [&] { return ::view_project_file(app.machine.drives, app.data_path); });
}

RecordView view_student_file(Selvatrix& app) {
    return app.guard(Place::OpenDataFile, [&] { return ::view_student_file(app.machine.drives, app.data_path); });
}

void load_counters(Selvatrix& app) {
    // Taking up a data path finishes what an interruption left in it; a
    // fallback to "A:\\" takes up that path instead.
    journal::Recovery recovery = journal::Recovery::Nothing;
    // Recovery and opening share one guarded step, in this order: if it runs again on another
    // path, that directory is recovered too before its counters are viewed. `recovery` then holds
    // the result of the last run, which fits the path named in the box below.
    RecordView file = app.guard(Place::OpenDataFile, [&] {
        recovery = recover_data_directory(app.machine.drives, app.data_folder, app.data_path);
        return ::view_counter_file(app.machine.drives, app.data_path);
    });
    show_dropped_step(app, recovery, app.data_path);
    for (Counter counter : kEveryCounter)
        app.counters[counter] = app.guard(Place::ReadCounters, [&] { return read_counter(file, counter); });
}

// Takes the value from app.counters, so the caller has to update it there first.
void write_counter(Selvatrix& app, RecordFile& counter_file, Counter counter) {
    ::write_counter(counter_file, counter, app.counters[counter]);
}

std::string read_record(Selvatrix& app, const RecordView& file, long number, Place place) {
    return app.guard(place, [&] { return file.read(number); });
}

ProjectRecord read_project(Selvatrix& app, const RecordView& projects, long number) {
    // Only the read is guarded; parsing happens after the guard has returned.
    return ProjectRecord::parse(read_record(app, projects, number, Place::ReadProject));
}

StudentRecord read_student(Selvatrix& app, const RecordView& students, long number) {
    return StudentRecord::parse(read_record(app, students, number, Place::ReadStudent));
}

// Must run upwards, since each record has to be read before its place is overwritten. With number
// 3 and count 5, record 4 goes to 3, 5 goes to 4, and 5 becomes blank. If number equals count,
// nothing moves and only the blank is written. The counter in app.counters is left alone, so
// lowering it is up to the caller.
void remove_record(Selvatrix& app, RecordFile& file, long number, long count, std::string_view blank) {
    for (long k = number + 1; k <= count; ++k) {
        std::string moved = read_record(app, file, k, Place::ReadRecordToMove);
        file.write(k - 1, moved);
    }
    file.write(count, blank);
}
