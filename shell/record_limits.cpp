/*
 * Stops a new record before it is entered when the student or project file is full, and tells the
 * user so.
 */
#include "shell/record_limits.h"

#include "text/cp437.h"
#include "ui/message_box.h"

bool record_limit_reached(Selvatrix& app, Counter counter) {
    bool students = counter == Counter::Students;
    // Reaching the limit already refuses, since the question is whether one more fits.
    if (app.counters[counter] < (students ? kMostStudents : kMostProjects)) return false;
    // The figures are written out in the texts and have to change together with kMostStudents and
    // kMostProjects.
    Text line = students ? "Es sind bereits 9999 Schüler gespeichert, mehr faßt die Datei nicht."_cp
                         : "Es sind bereits 999 Projekte gespeichert, mehr faßt die Datei nicht."_cp;
    show_box(app.machine, {.top = 12,
                           .left = 5,
                           .rows = 5,
                           .columns = 72,
                           .colours = app.colours[ColourGroup::Error],
                           .title = " Unmögliche Eingabe "_cp,
                           .lines = {{2, line}},
                           .bottom_title = kAnyKeyHint});
    return true;
}
