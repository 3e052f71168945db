/*
 * Appends students one by one until the record limit is reached or the form is left. Each pass
 * writes the record just past the count, raises the count and commits both together; the remaining
 * counters follow at the end.
 */
#include "students/enter_students.h"

#include "shell/data_steps.h"
#include "shell/record_limits.h"
#include "shell/status_screen.h"
#include "students/student_counters.h"
#include "students/student_form.h"
#include "text/cp437.h"

void enter_students(Selvatrix& app) {
    show_screen_title(app, "SCHÜLERDATEN EINGEBEN"_cp);
    DataChange change = open_change(app);
    RecordFile counter_file = open_counter_file(app, change);
    RecordFile students = open_student_file(app, change);
    // Without this file students are still entered, just without a blanked number.
    std::optional<RecordFile> numbers =
        app.guard(Place::OpenStudentNumbers, [&] { return student_number_file(change); });
    draw_form_labels(app);
    while (!record_limit_reached(app, Counter::Students)) {
        StudentValues values;
        // The form writes before the count rises: with 41 students it stores record 42, and
        // leaving it keeps the count at 41.
        if (!student_form(app, students, app.counters.students + 1, values)) break;
        ++app.counters.students;
        // A number left beyond the count belongs to nobody: a new student has none yet.
        if (numbers) numbers->write(app.counters.students, std::string(data_file::kStudentNumberLength, ' '));
        write_counter(app, counter_file, Counter::Students);
        // The student and the count that counts him are one step.
        commit_step(app, change, Place::CommitStudent, "Schüler eingegeben: "_cp + values.record().named());
        show_counters(app);
        blank_form_values(app);
    }
    write_student_counters(app, counter_file);
    commit_step(app, change, Place::CommitStudent, "Schüler eingegeben"_cp);
}
