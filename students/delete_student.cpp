/*
 * Deletes one student in a fixed order: the project place and the wishes count are given back
 * first, then the records are removed, then the student count drops, and one commit closes the
 * step.
 */
#include "students/delete_student.h"

#include <algorithm>

#include "shell/data_steps.h"
#include "shell/status_screen.h"

namespace {

void release_project_place(Selvatrix& app, StudentFiles files, int project) {
    ProjectRecord record = ProjectRecord::parse(read_record(app, files.projects, project, Place::DeleteReadProject));
    // Stops at 0: a count of 12 becomes 11, but 0 stays 0.
    record.set_allocated_count(std::max(record.allocated_count() - 1, 0));
    files.projects.write(project, record.bytes());
    --app.counters.allocated;
    write_counter(app, files.counters, Counter::Allocated);
}

}  // namespace

void delete_student(Selvatrix& app, StudentFiles files, long number, const StudentRecord& student) {
    int project = student.allocated_project();
    // 0 or a number beyond the project count has no project record to release.
    if (project > 0 && project <= app.counters.projects) release_project_place(app, files, project);
    if (student.has_wishes()) {
        --app.counters.wishes;
        write_counter(app, files.counters, Counter::Wishes);
    }
    remove_record(app, files.students, number, app.counters.students, StudentRecord{}.bytes());
    // The school's number follows its student.
    if (std::optional<RecordFile> numbers =
            app.guard(Place::OpenStudentNumbers, [&] { return student_number_file(files.change); }))
        remove_record(app, *numbers, number, app.counters.students, std::string(data_file::kStudentNumberLength, ' '));
    // Lowered only now because both removals above need the old count: deleting 12 of 40 passes 12
    // and 40, then leaves 39.
    --app.counters.students;
    write_counter(app, files.counters, Counter::Students);
    show_counters(app);
    app.guard(Place::DeleteSortOrder, [&] { files.change.remove(data_file::kSortOrder); });
    commit_step(app, files.change, Place::CommitStudentDeletion, "Schüler gelöscht: "_cp + student.named());
}
