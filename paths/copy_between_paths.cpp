#include "paths/copy_between_paths.h"

#include "data/project_record.h"
#include "data/student_record.h"
#include "paths/path_rules.h"
#include "shell/data_folder.h"
#include "shell/data_steps.h"
#include "shell/status_screen.h"
#include "ui/option_dialog.h"

namespace {

constexpr ColourPair kDestinationShown{1, 7};

struct Selection {
    bool projects = true, students = true, wishes = true, allocation = true;
};

// The two paths, or nothing when the user leaves at the source.
struct Paths {
    Text source, destination;
};

// Both folders, held while the copy runs.
struct HeldPaths {
    const FolderLock& source;
    const FolderLock& destination;
};

std::optional<Paths> ask_paths(Selvatrix& app) {
    Screen& screen = app.machine.screen;
    screen.put(10, 4, "Welcher Pfad soll als Quellpfad dienen?"_cp, app.attr(ColourGroup::Work));
    ColourPair input = app.colours[ColourGroup::Input];
    Text source_entry = app.data_path;
    std::optional<Text> source = ask_path(app, source_entry, {{12, 4, 54, input}, input, true, {}});
    if (!source) return std::nullopt;

    screen.put(15, 4, "Welcher Pfad soll als Zielpfad dienen?"_cp, app.attr(ColourGroup::Work));
    Text destination_entry;
    auto same_as_source = [&](const Text& path) { return same_folder(app, path, *source); };
    std::optional<Text> destination =
        ask_path(app, destination_entry, {{17, 4, 40, input}, kDestinationShown, false, same_as_source});
    return Paths{*source, *destination};
}

// Nothing when the user leaves the dialog with Esc or chooses nothing.
std::optional<Selection> ask_selection(Selvatrix& app) {
    Selection chosen;
    OptionDialog dialog{.top = 12,
                        .label_width = 22,
                        .rows = {{"Projektdaten"_cp, chosen.projects},
                                 {"Schüler-Stammdaten"_cp, chosen.students},
                                 {"Wünsche Schüler"_cp, chosen.wishes},
                                 {"Zuteilungsdaten"_cp, chosen.allocation}}};
    if (!run_option_dialog(app.machine, app.colours, dialog) ||
        !(chosen.projects || chosen.students || chosen.wishes || chosen.allocation))
        return std::nullopt;
    // The allocation is only whole with everything it refers to, and wishes with their students.
    if (chosen.allocation) chosen = {true, true, true, true};
    if (chosen.wishes) chosen.students = true;
    return chosen;
}

// Opened without the fallback to "A:\" of the current path's open steps:
// a folder that vanished here is an error to report.
RecordView view_source_file(Selvatrix& app, const Text& path, const Text& name, int record_length) {
    return app.guard(Place::OpenCopyFile,
                     [&] { return app.machine.drives.view_records(data_file_path(path, name), record_length); });
}

RecordFile open_destination_file(Selvatrix& app, DataChange& destination, const Text& name, int record_length) {
    return app.guard(Place::OpenCopyFile, [&] { return destination.records(name, record_length); });
}

std::string read_copy_record(Selvatrix& app, const RecordView& file, long number) {
    return app.guard(Place::ReadCopyRecord, [&] { return file.read(number); });
}

Counters read_source_counters(Selvatrix& app, const RecordView& file) {
    Counters counters;
    for (Counter counter : kEveryCounter)
        counters[counter] = app.guard(Place::ReadCopyRecord, [&] { return read_counter(file, counter); });
    return counters;
}

void copy_projects(Selvatrix& app, const Paths& paths, DataChange& change, RecordFile& counters, int count,
                   bool allocation) {
    RecordView source = view_source_file(app, paths.source, data_file::kProjects, ProjectRecord::kLength);
    RecordFile destination = open_destination_file(app, change, data_file::kProjects, ProjectRecord::kLength);
    for (long number = 1; number <= count; ++number) {
        ProjectRecord project = ProjectRecord::parse(read_copy_record(app, source, number));
        if (!allocation) project.allocated = ProjectRecord::no_allocated_count();
        destination.write(number, project.bytes());
    }
    write_counter(counters, Counter::Projects, count);
}

// The destination's counters follow the copied fields: what was blanked counts 0.
void copy_students(Selvatrix& app, const Paths& paths, DataChange& change, RecordFile& counters, const Counters& counts,
                   const Selection& chosen) {
    RecordView source = view_source_file(app, paths.source, data_file::kStudents, StudentRecord::kLength);
    RecordFile destination = open_destination_file(app, change, data_file::kStudents, StudentRecord::kLength);
    for (long number = 1; number <= counts.students; ++number) {
        StudentRecord student = StudentRecord::parse(read_copy_record(app, source, number));
        if (!chosen.wishes) student.wishes = Text(StudentRecord::kWishes, ' ');
        if (!chosen.allocation) student.allocated = Text(StudentRecord::kAllocated, ' ');
        destination.write(number, student.bytes());
    }
    write_counter(counters, Counter::Students, counts.students);
    write_counter(counters, Counter::Wishes, chosen.wishes ? counts.wishes : 0);
    write_counter(counters, Counter::Allocated, chosen.allocation ? counts.allocated : 0);
}

// The school's numbers go with the students they belong to; a destination
// that kept numbers of its own gets blanks where the source keeps none.
void copy_student_numbers(Selvatrix& app, const Paths& paths, DataChange& change, int count) {
    const Text& name = data_file::kStudentNumbers;
    bool source_keeps = app.guard(Place::OpenCopyStudentNumbers, [&] {
        return app.machine.drives.resolve(data_file_path(paths.source, name)).exists;
    });
    bool destination_keeps = app.guard(Place::OpenCopyStudentNumbers, [&] { return change.holds(name); });
    if (!source_keeps && !destination_keeps) return;
    RecordFile destination = open_destination_file(app, change, name, data_file::kStudentNumberLength);
    std::optional<RecordView> source;
    if (source_keeps) source = view_source_file(app, paths.source, name, data_file::kStudentNumberLength);
    for (long number = 1; number <= count; ++number)
        destination.write(number, source ? read_copy_record(app, *source, number)
                                         : std::string(data_file::kStudentNumberLength, ' '));
}

// The stored sort order belongs to the students that were replaced.
void delete_sort_order(Selvatrix& app, DataChange& change) {
    app.guard(Place::DeleteCopySortOrder, [&] {
        if (change.holds(data_file::kSortOrder)) change.remove(data_file::kSortOrder);
    });
}

// The destination's files change as a whole: cut off anywhere, it keeps
// what it held.
void copy(Selvatrix& app, const Paths& paths, HeldPaths held, const Selection& chosen) {
    app.guard(Place::OpenCopyFile, [&] { recover_data_directory(app.machine.drives, held.source, paths.source); });
    DataChange change = open_change(app, paths.destination, held.destination, Place::OpenCopyFile);
    Counters counts =
        read_source_counters(app, view_source_file(app, paths.source, data_file::kCounters, kCounterRecordLength));
    RecordFile counters = open_destination_file(app, change, data_file::kCounters, kCounterRecordLength);
    if (chosen.projects) copy_projects(app, paths, change, counters, counts.projects, chosen.allocation);
    if (chosen.students) {
        copy_students(app, paths, change, counters, counts, chosen);
        copy_student_numbers(app, paths, change, counts.students);
        delete_sort_order(app, change);
    }
    commit_step(app, change, Place::CommitCopy, "Daten kopiert aus "_cp + paths.source);
}

}  // namespace

void copy_between_paths(Selvatrix& app) {
    show_screen_title(app, "DATEN ZWISCHEN PFADEN KOPIEREN"_cp);
    show_path_menu_hint(app);
    std::optional<Paths> paths = ask_paths(app);
    if (!paths) return;
    for (int row : {10, 12, 15, 17}) blank_span(app, row, 2, 78);
    std::optional<Selection> chosen = ask_selection(app);
    if (!chosen) return;
    // Both folders held while the copy runs: no other program writes the
    // source under it or the destination beside it.
    std::optional<FolderLock> source = lock_path_folder(app, paths->source, Place::LockPathFolder);
    if (!source) return;
    std::optional<FolderLock> destination = lock_path_folder(app, paths->destination, Place::LockPathFolder);
    if (!destination) return;

    {
        WaitWindow copying(app.machine, {"Bitte warten Sie einen Moment..."_cp, "... ich kopiere die Daten.      "_cp},
                           path_wait_place(13));
        copy(app, *paths, {*source, *destination}, *chosen);
    }
    // Copied into the current path: the counters in memory follow the file.
    if (same_folder(app, paths->destination, app.data_path)) {
        load_counters(app);
        show_counters(app);
    }
}
