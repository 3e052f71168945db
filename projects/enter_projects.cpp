/*
 * Opens the project form again and again for the number after the last project, until it is left
 * without writing or the record limit is reached. The form counts and commits each project itself;
 * the count is written and committed once more at the end.
 */
#include "projects/enter_projects.h"

#include "projects/project_form.h"
#include "shell/data_steps.h"
#include "shell/record_limits.h"
#include "shell/status_screen.h"
#include "text/cp437.h"
#include "ui/message_box.h"

namespace {

// New projects get no students until the allocation runs again.
void warn_of_allocation(Selvatrix& app) {
    show_box(app.machine, {.top = 11,
                           .left = 13,
                           .rows = 7,
                           .columns = 56,
                           .colours = app.colours[ColourGroup::Hint],
                           .title = " ACHTUNG! "_cp,
                           .lines = {{2, "Es wurde bereits eine Zuteilung durchgeführt. Um den"_cp},
                                     {3, "neu  eingegebenen Projekte automatisch Schüler zuzu-"_cp},
                                     {4, "ordnen, muß eine erneute Zuteilung veranlaßt werden."_cp}},
                           .bottom_title = kAnyKeyHint});
}

}  // namespace

void enter_projects(Selvatrix& app) {
    show_screen_title(app, "PROJEKTDATEN EINGEBEN"_cp);
    DataChange change = open_change(app);
    // The student file stays unopened: a new project has no allocated students to release.
    ProjectFiles files{change, open_counter_file(app, change), open_project_file(app, change), {}};
    if (app.counters.allocated > 0) warn_of_allocation(app);
    draw_project_form_labels(app);
    // `written` starts true, so the limit is tested before the first form too.
    for (bool written = true; written && !record_limit_reached(app, Counter::Projects);) {
        // The form raises the count, so with 12 projects the passes get 13, 14 and so on.
        written = project_form(app, files, app.counters.projects + 1);
        clear_project_form_values(app);
    }
    write_counter(app, files.counters, Counter::Projects);
    commit_step(app, change, Place::CommitProject, "Projekte eingegeben"_cp);
}
