/*
 * Decides from the counters in memory whether a menu entry may start. The guards that need
 * something show an error box and return Refused when it is lacking, by way of the shared helper
 * refused. The two notices only warn and let the entry go on. Nothing is read from the disk here,
 * so the counters must have been loaded and kept up to date beforehand.
 */
#include "shell/entry_guards.h"

#include <utility>

#include "text/cp437.h"
#include "ui/message_box.h"

namespace {

// A box with a single line of text. Callers choose left and columns together so that the box stays
// centred on 80 columns: 14 with 54 covers 14 to 67, 10 with 62 covers 10 to 71, and both pairs of
// edges add up to 81. A longer text needs both values changed.
void refusal(Selvatrix& app, int left, int columns, Text line) {
    show_box(app.machine, {.top = 12,
                           .left = left,
                           .rows = 5,
                           .columns = columns,
                           .colours = app.colours[ColourGroup::Error],
                           .title = " Unmögliche Auswahl "_cp,
                           .lines = {{2, std::move(line)}},
                           .bottom_title = kAnyKeyHint});
}

void refuse_no_students(Selvatrix& app) {
    refusal(app, 14, 54, "Es sind noch keine Schülerdaten eingegeben worden."_cp);
}
void refuse_no_projects(Selvatrix& app) {
    refusal(app, 14, 54, "Es sind noch keine Projektdaten eingegeben worden."_cp);
}
void refuse_no_wishes(Selvatrix& app) {
    refusal(app, 10, 62, "Es sind noch keine Wünsche von Schülern eingegeben worden."_cp);
}
void refuse_no_allocation(Selvatrix& app) {
    refusal(app, 15, 52, "Es ist noch keine Zuteilung durchgeführt worden."_cp);
}

void refuse_all_allocated(Selvatrix& app) {
    show_box(app.machine, {.top = 11,
                           .left = 14,
                           .rows = 7,
                           .columns = 53,
                           .colours = app.colours[ColourGroup::Error],
                           .title = " Unmögliche Eingabe "_cp,
                           .lines = {{2, "Es sind bereits alle Schüler zugeteilt worden.   "_cp},
                                     {3, "Die Durchführung einer »Manuellen Restverteilung«"_cp},
                                     {4, "ist daher momentan nicht notwendig."_cp, 2}},
                           .bottom_title = kAnyKeyHint});
}

// In the hint colours, because the entry goes on after it.
void allocation_notice(Selvatrix& app) {
    show_box(app.machine, {.top = 11,
                           .left = 11,
                           .rows = 7,
                           .columns = 59,
                           .colours = app.colours[ColourGroup::Hint],
                           .title = " ACHTUNG! "_cp,
                           .lines = {{2, "Es ist schon eine Zuteilung durchgeführt worden. Nach"_cp},
                                     {3, "Eingabe neuer Schülerdaten muß erneut zugeteilt werden,"_cp},
                                     {4, "damit ALLE SCHÜLER berücksichtigt werden können."_cp}},
                           .bottom_title = kAnyKeyHint});
}

// Drawn in the error colours although it refuses nothing: notice_wishes_entered lets the entry
// continue.
void wishes_notice(Selvatrix& app) {
    show_box(app.machine, {.top = 11,
                           .left = 13,
                           .rows = 7,
                           .columns = 56,
                           .colours = app.colours[ColourGroup::Error],
                           .title = " Problem "_cp,
                           .lines = {{2, "Es ist schon Wünsche von Schülern eingegeben worden."_cp},
                                     {3, "Nach Hinzufügen neuer Projekte müssen die Schüler-"_cp},
                                     {4, "daten eventuell überarbeitet werden!"_cp}},
                           .bottom_title = kAnyKeyHint});
}

// Shows the box and supplies the result in one expression, which lets each guard be a single
// conditional.
GuardResult refused(void (*box)(Selvatrix&), Selvatrix& app) {
    box(app);
    return GuardResult::Refused;
}

}  // namespace

GuardResult needs_projects(Selvatrix& app) {
    return app.counters.projects == 0 ? refused(refuse_no_projects, app) : GuardResult::Go;
}
GuardResult needs_students(Selvatrix& app) {
    return app.counters.students == 0 ? refused(refuse_no_students, app) : GuardResult::Go;
}
GuardResult needs_wishes(Selvatrix& app) {
    return app.counters.wishes == 0 ? refused(refuse_no_wishes, app) : GuardResult::Go;
}
GuardResult needs_allocation(Selvatrix& app) {
    return app.counters.allocated == 0 ? refused(refuse_no_allocation, app) : GuardResult::Go;
}
// Compares two counters instead of testing for zero: 28 of 30 allocated lets the entry go, 30 of
// 30 refuses it. Without any students both are 0 and thus equal, so this refuses as well;
// needs_students has the message that fits that case.
GuardResult needs_unallocated_students(Selvatrix& app) {
    return app.counters.allocated == app.counters.students ? refused(refuse_all_allocated, app) : GuardResult::Go;
}

GuardResult notice_wishes_entered(Selvatrix& app) {
    // Silent once an allocation exists, even if wishes are entered: the notice is for the time
    // between the first wish and the allocation.
    if (app.counters.wishes == 0 || app.counters.allocated != 0) return GuardResult::Go;
    wishes_notice(app);
    // Differs from Go only when the box has been shown, so the caller can tell the two cases
    // apart.
    return GuardResult::GoWithoutClearing;
}
GuardResult notice_allocation_done(Selvatrix& app) {
    // Unlike the notice about wishes, this one returns plain Go whether or not its box appeared.
    if (app.counters.allocated > 0) allocation_notice(app);
    return GuardResult::Go;
}
