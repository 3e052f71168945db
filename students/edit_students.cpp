/*
 * Runs a loop of search terms over the student file, all on one open change. Each term starts a
 * search at record 1 that shows a match in the form, asks for one key and then edits, deletes or
 * skips that student. Every stored edit and every deletion gets its own commit step. When no
 * further term is given, the counters are written once more and a last commit follows.
 */
#include "students/edit_students.h"

#include <optional>

#include "shell/data_steps.h"
#include "shell/input.h"
#include "shell/status_screen.h"
#include "students/delete_student.h"
#include "students/student_counters.h"
#include "students/student_form.h"
#include "students/student_search.h"
#include "text/cp437.h"
#include "ui/message_box.h"

namespace {

constexpr int kTermWidth = 30;

// The term, or nothing when the user leaves with Esc. F1, an empty term and
// a term that starts with a number are asked for again.
std::optional<Text> ask_search_term(Selvatrix& app) {
    std::optional<Text> term = ask_until_valid(
        app,
        {.field = {.row = 9, .column = 23, .width = kTermWidth, .colours = {0, 6}},
         .label = "Suchbegriff:"_cp,
         .hint = kEscToCancel},
        [](const FieldResult& result) {
            // A term such as 7c has the numeric value 7 and is refused, while one such as Meier
            // gives 0 and passes.
            return result.exit != FieldExit::Help && !result.text.empty() && numeric_value(result.text) == 0;
        });
    if (!term) {
        blank_span(app, 9, 23, kTermWidth);
        return std::nullopt;
    }
    // Padding to 30 cells repaints the whole input field, not just the term.
    app.machine.screen.put(9, 23, pad_right(*term, kTermWidth), app.value_attr());
    return term;
}

enum class Choice { Next, Edit, Delete, Stop };

// Waits until one of the four keys comes; each way out closes the box first, so the caller goes on
// with the form uncovered.
Choice ask_choice(Selvatrix& app) {
    open_box(app.machine, {.top = 19,
                           .left = 14,
                           .rows = 3,
                           .columns = 54,
                           .colours = app.colours[ColourGroup::Hint],
                           .lines = {{1, "«W»eitersuchen, «e»ditieren, «l»öschen oder «ESC»?"_cp}},
                           .frame = Frame::Single});
    for (;;) {
        // Small and capital letters count alike, and an extended key gives 0, which falls to the
        // default and waits on.
        switch (key_letter(app.machine.wait_key())) {
            case 'W':
                app.machine.windows.close();
                return Choice::Next;
            case 'E':
                app.machine.windows.close();
                return Choice::Edit;
            case 'L':
                app.machine.windows.close();
                return Choice::Delete;
            case key_code::kEsc:
                app.machine.windows.close();
                return Choice::Stop;
            default:
                break;
        }
    }
}

void report_no_further_students(Selvatrix& app) {
    show_box(app.machine, {.top = 18,
                           .left = 3,
                           .rows = 4,
                           .columns = 76,
                           .colours = app.colours[ColourGroup::Error],
                           .title = " Problem "_cp,
                           .lines = {{1, "Es sind keine (weiteren) Schüler für diesen Suchbegriff gefunden worden."_cp},
                                     {2, "Irgendeine Taste drücken."_cp}}});
}

// Steps through the students that match the term until none is left or
// the user stops.
void search(Selvatrix& app, StudentFiles files, const Text& term) {
    long number = 1;
    // The count is read again on each pass, so the search ends earlier after a deletion.
    while (std::optional<FoundStudent> found = find_student(app, files.students, term, number)) {
        number = found->number;
        const StudentRecord& student = found->record;
        // A copy: the form changes these values, while the record as read stays whole for
        // delete_student, which needs its project and wishes.
        StudentValues values = StudentValues::of(student);
        show_form_values(app, values);
        switch (ask_choice(app)) {
            case Choice::Edit:
                if (student_form(app, files.students, number, values))
                    commit_step(app, files.change, Place::CommitStudent,
                                "Schüler geändert: "_cp + values.record().named());
                // Moves on after Esc as well; student_form has blanked the fields either way.
                ++number;
                break;
            case Choice::Next:
                blank_form_values(app);
                ++number;
                break;
            case Choice::Delete:
                // The next student moves up into this number.
                blank_form_values(app);
                delete_student(app, files, number, student);
                break;
            case Choice::Stop:
                blank_form_values(app);
                return;
        }
    }
    // Reached when the records run out, with or without earlier matches, but not after Stop.
    report_no_further_students(app);
}

}  // namespace

void edit_students(Selvatrix& app) {
    show_screen_title(app, "SCHÜLERDATEN EDITIEREN"_cp);
    DataChange change = open_change(app);
    RecordFile counter_file = open_counter_file(app, change);
    RecordFile projects = open_project_file(app, change);
    RecordFile students = open_student_file(app, change);
    draw_form_labels(app);
    while (std::optional<Text> term = ask_search_term(app))
        search(app, StudentFiles{change, counter_file, projects, students}, *term);
    write_student_counters(app, counter_file);
    commit_step(app, change, Place::CommitStudent, "Schülerdaten editiert"_cp);
}
