/*
 * Leads from the size check through the menu to write_sort_order; too many students, Zurück or Esc
 * each end it with nothing written.
 */
#include "students/sort_students.h"

#include <optional>

#include "shell/status_screen.h"
#include "students/sort_order.h"
#include "text/cp437.h"
#include "ui/pull_down.h"

void sort_students(Selvatrix& app) {
    // Asked before the menu because write_sort_order takes the count as it is.
    if (sort_limit_exceeded(app)) return;
    PullDown<std::optional<SortMode>> menu{
        {.title = "─ SCHÜLERDATEN SORTIEREN "_cp, .top = 8, .left = 22, .colours = app.colours[ColourGroup::Menu]},
        {{" ~N~achname - Vorname - Klasse/Kurs "_cp, SortMode::Name},
         {" ~K~lasse/Kurs - Nachname - Vorname "_cp, SortMode::Class},
         {" ~V~orname - Nachname - Klasse/Kurs "_cp, SortMode::FirstName},
         {"   ~Z~urück ins Schülerdaten-Menü   "_cp, std::nullopt}}};
    // Esc and the empty Zurück entry come out as the same empty mode.
    std::optional<SortMode> mode = choose(app.machine, menu).value_or(std::nullopt);
    if (!mode) return;
    show_screen_title(app, "SCHÜLERDATEN SORTIEREN"_cp);
    write_sort_order(app, *mode);
}
