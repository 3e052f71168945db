/*
 * Asks for project numbers in a loop and changes or deletes the project chosen, ending when no
 * number is given. One change and its files stay open over the whole loop, while each deletion,
 * like each form that is finished, commits its own step. A refused deletion leads to the form,
 * where the maximum can be set to zero instead.
 */
#include "projects/change_projects.h"

#include <optional>
#include <string>

#include "projects/project_form.h"
#include "shell/data_steps.h"
#include "shell/input.h"
#include "shell/status_screen.h"
#include "text/cp437.h"
#include "ui/message_box.h"

namespace {

bool wants_deletion(Selvatrix& app) {
    // Only L asks for deletion; any other key leads to the form.
    return key_letter(show_box(app.machine, {.top = 19,
                                             .left = 12,
                                             .rows = 3,
                                             .columns = 57,
                                             .colours = app.colours[ColourGroup::Hint],
                                             .lines = {{1, "Möchten Sie die Projektdaten «ä»ndern oder «l»öschen?"_cp}},
                                             .frame = Frame::Single})) == 'L';
}

// Renumbering would make the wishes and allocations behind the project
// point at the wrong one, so the project can only be closed.
bool deletion_allowed(const Selvatrix& app) {
    // Both counts cover all projects, so one wish for any project bars the deletion of every other
    // as well.
    return app.counters.wishes == 0 && app.counters.allocated == 0;
}

void refuse_deletion(Selvatrix& app) {
    show_box(app.machine, {.top = 15,
                           .left = 8,
                           .rows = 6,
                           .columns = 65,
                           .colours = app.colours[ColourGroup::Error],
                           .title = " Problem "_cp,
                           .lines = {{1, "Es sind bereits Wünsche eingegeben; die vollständige Löschung"_cp},
                                     {2, "des Projektes ist daher nicht mehr möglich. Um die Verteilung"_cp},
                                     {3, "von Schülern auf dieses Projekt zu verhindern, setzen Sie die"_cp},
                                     {4, "maximale Teilnehmerzahl über die Funktion »Ändern« auf Null."_cp}},
                           .bottom_title = kAnyKeyHint});
}

void delete_project(Selvatrix& app, ProjectFiles& files, int number) {
    // Read before the removal, after which the number no longer stands for this project.
    Text topic = trim_right(read_project(app, files.projects, number).topic);
    // The count passed here still includes the project; it goes down only after the record has
    // gone.
    remove_record(app, files.projects, number, app.counters.projects, Text(ProjectRecord::kLength, ' '));
    --app.counters.projects;
    write_counter(app, files.counters, Counter::Projects);
    commit_step(app, files.change, Place::CommitProjectDeletion, "Projekt gelöscht: "_cp + topic);
    show_counters(app);
}

}  // namespace

void change_projects(Selvatrix& app) {
    draw_project_form_labels(app);
    show_screen_title(app, "PROJEKTDATEN ÄNDERN/LÖSCHEN"_cp);
    app.machine.screen.put(9, 3, "Laufende Nummer (laut Liste):"_cp, app.attr(ColourGroup::Work));
    DataChange change = open_change(app);
    // The student file is open too, because a lowered maximum can take the allocation from
    // students. `files` refers to `change`, which has to outlive it.
    ProjectFiles files{change, open_counter_file(app, change), open_project_file(app, change),
                       open_student_file(app, change)};

    const FieldQuestion question{
        .field = {.row = 9, .column = 33, .width = 3, .colours = app.colours[ColourGroup::Input]},
        .hint = kEscToCancel,
        .hint_from = 28,
        .hint_count = 26};
    while (std::optional<int> number = ask_project_number(app, question)) {
        // The two blanks cover what is left of the three-column field behind a one-digit number.
        app.machine.screen.put(9, 33, decimal(*number) + "  "_cp, colour_attribute(15, 0));
        show_project_values(app, files, *number);
        if (!wants_deletion(app)) {
            project_form(app, files, *number);
        } else if (!deletion_allowed(app)) {
            refuse_deletion(app);
            project_form(app, files, *number);
        } else {
            delete_project(app, files, *number);
        }
        // Runs after all three branches, so the next number is asked over an empty form.
        clear_project_form_values(app);
    }
}
