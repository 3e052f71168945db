#include "students/sort_students.h"

#include "platform/cp437.h"
#include "shell/pull_down.h"
#include "shell/status_screen.h"
#include "students/sort_order.h"

void sort_students(Selvatrix& app) {
    if (sort_limit_exceeded(app)) return;
    PullDown menu{"─ SCHÜLERDATEN SORTIEREN "_cp,
                  "NKVZ"_cp,
                  8,
                  22,
                  {" Nachname - Vorname - Klasse/Kurs "_cp, " Klasse/Kurs - Nachname - Vorname "_cp,
                   " Vorname - Nachname - Klasse/Kurs "_cp, "   Zurück ins Schülerdaten-Menü   "_cp},
                  app.colours[ColourGroup::Menu],
                  false};
    MenuChoice choice = pull_down(app.machine, menu);
    if (choice.exit != MenuExit::Entry || choice.entry > 3) return;
    show_screen_title(app, "SCHÜLERDATEN SORTIEREN"_cp);
    write_sort_order(app, static_cast<SortMode>(choice.entry));
}
