/*
 * Moves students to other projects in a loop of search, selection and placement. A term is looked
 * up in record order, hits are offered until one is accepted, and the placement dialog supplies
 * the new project. The files and the change stay open across all searches, while each completed
 * move gets its own commit. Esc at the search prompt ends the loop.
 */
#include "allocation/move_student.h"

#include <optional>

#include "allocation/placement_dialog.h"
#include "data/number_field.h"
#include "shell/data_steps.h"
#include "shell/input.h"
#include "shell/status_screen.h"
#include "students/student_search.h"
#include "text/cp437.h"
#include "ui/geometry.h"
#include "ui/message_box.h"

namespace {

// Shared by the input field and the redrawn term, so that the padded text covers the whole field.
constexpr int kTermWidth = 30;

// The search text, or nothing after Esc. An empty text is asked again; F1
// searches by its marker.
std::optional<Text> ask_search_text(Selvatrix& app) {
    std::optional<Text> term = ask_until_valid(
        app,
        {.field = {.row = 10, .column = 23, .width = kTermWidth, .colours = app.colours[ColourGroup::Input]},
         .label = "Suchbegriff:"_cp,
         .hint = kEscToCancel},
        [](const FieldResult& result) { return result.exit == FieldExit::Help || !result.text.empty(); });
    // Redraws the accepted term in the value colours over the input field; after Esc there is
    // nothing to redraw.
    if (term) app.machine.screen.put(10, 23, pad_right(*term, kTermWidth), app.value_attr());
    return term;
}

// Shows a hit; every key but N selects it.
bool selected(Selvatrix& app, const StudentRecord& student) {
    Text line = trim_right(student.surname) + ", "_cp + student.first_name + "   "_cp + student.class_field;
    int length = static_cast<int>(line.size());
    // "Bearbeiten j/n?" is 15 characters long, so 19 is the least width that holds it with the 4
    // extra columns. A student line of 12 characters gives 19, one of 24 gives 28.
    int width = length > 15 ? length + 4 : 19;
    Box box{.top = 16,
            .left = rounded_centre_column(kColumns, width),
            .rows = 4,
            .columns = width,
            .colours = app.colours[ColourGroup::Hint],
            .lines = {{1, line}, {2, "Bearbeiten j/n?"_cp}}};
    return key_letter(show_box(app.machine, box)) != 'N';
}

// Reached both when nothing matches and when every hit was declined with N.
void report_no_further_hit(Selvatrix& app) {
    show_box(app.machine, {.top = 17,
                           .left = 10,
                           .rows = 4,
                           .columns = 61,
                           .colours = app.colours[ColourGroup::Error],
                           .title = " Problem "_cp,
                           .lines = {{1, "Das Suchargument trifft auf keinen (weiteren) Schüler zu."_cp},
                                     {2, "Irgendeine Taste drücken."_cp}}});
}

void show_old_project(Selvatrix& app, int old_project) {
    // Row 10 still shows the search term, which has to go before the new line is written there.
    blank_span(app, 10, 10, 60);
    Text line = old_project == 0
                    ? "Der/die Schüler(in) war noch keinem Projekt zugeteilt."_cp
                    : "Der/die Schüler(in) war bisher Projekt Nr."_cp + decimal_text(old_project) + " zugeteilt."_cp;
    app.machine.screen.put(10, 3, line, app.attr(ColourGroup::Work));
}

void move(Selvatrix& app, StudentFiles files, long number, StudentRecord student) {
    int old_project = student.allocated_project();
    // Drawn before the dialog, which writes its own text around row 10 and clears rows 9 to 21
    // when it ends, this line included.
    show_old_project(app, old_project);
    std::optional<int> project = placement_dialog(app, files.projects, student);
    if (!project) return;
    // Going from project 3 to 8 raises the count of 8 and lowers that of 3, while the counter of
    // placed students stays. Coming from no project, the counter rises instead. Choosing the old
    // project again adds one and takes one off, so its count ends unchanged.
    move_to_project(app, files, number, student, *project);
    commit_step(app, files.change, Place::CommitMove, "Schüler umgesetzt: "_cp + student.named());
}

// The first student from record order on who matches and is selected, moved.
void search_and_move(Selvatrix& app, StudentFiles files, const Text& term) {
    long number = 1;
    while (std::optional<FoundStudent> found =
               find_student(app, files.students, term, number, Place::MoveReadStudent)) {
        if (selected(app, found->record)) {
            move(app, files, found->number, found->record);
            // One selected student ends the search, even if the dialog was left with Esc; the user
            // is back at the search prompt.
            return;
        }
        // Continues behind the declined hit: after N at record 12 the search resumes at 13.
        // Without the step the same student would be found again.
        number = found->number + 1;
    }
    report_no_further_hit(app);
}

}  // namespace

void move_student(Selvatrix& app) {
    show_screen_title(app, "SCHÜLER UMSETZEN"_cp);
    DataChange change = open_change(app);
    RecordFile counter_file = open_counter_file(app, change);
    RecordFile projects = open_project_file(app, change);
    RecordFile students = open_student_file(app, change);
    while (std::optional<Text> term = ask_search_text(app))
        search_and_move(app, StudentFiles{change, counter_file, projects, students}, *term);
}
