#include "shell/record_limits.h"

#include "platform/cp437.h"
#include "ui/message_box.h"

bool record_limit_reached(Selvatrix& app, Counter counter) {
    bool students = counter == Counter::Students;
    if (app.counters[counter] < (students ? kMostStudents : kMostProjects)) return false;
    Text line = students ? "Es sind bereits 9999 Schüler gespeichert, mehr faßt die Datei nicht."_cp
                         : "Es sind bereits 999 Projekte gespeichert, mehr faßt die Datei nicht."_cp;
    show_box(app.machine,
             {12, 5, 5, 72, app.colours[ColourGroup::Error], " Unmögliche Eingabe "_cp, {{2, line}}, kAnyKeyHint});
    return true;
}
