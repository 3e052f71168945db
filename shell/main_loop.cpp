#include "shell/main_loop.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "data/data_files.h"
#include "platform/cp437.h"
#include "shell/pull_down.h"
#include "shell/start_up.h"
#include "shell/status_screen.h"
#include "ui/message_box.h"

namespace {

void refusal(Selvatrix& app, int left, int columns, Text line) {
    show_box(app.machine, {12,
                           left,
                           5,
                           columns,
                           app.colours[ColourGroup::Error],
                           " Unmögliche Auswahl "_cp,
                           {{2, std::move(line)}},
                           kAnyKeyHint});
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
    show_box(app.machine, {11,
                           14,
                           7,
                           53,
                           app.colours[ColourGroup::Error],
                           " Unmögliche Eingabe "_cp,
                           {{2, "Es sind bereits alle Schüler zugeteilt worden.   "_cp},
                            {3, "Die Durchführung einer »Manuellen Restverteilung«"_cp},
                            {4, "ist daher momentan nicht notwendig."_cp, 2}},
                           kAnyKeyHint});
}

void allocation_notice(Selvatrix& app) {
    show_box(app.machine, {11,
                           11,
                           7,
                           59,
                           app.colours[ColourGroup::Hint],
                           " ACHTUNG! "_cp,
                           {{2, "Es ist schon eine Zuteilung durchgeführt worden. Nach"_cp},
                            {3, "Eingabe neuer Schülerdaten muß erneut zugeteilt werden,"_cp},
                            {4, "damit ALLE SCHÜLER berücksichtigt werden können."_cp}},
                           kAnyKeyHint});
}

void wishes_notice(Selvatrix& app) {
    show_box(app.machine, {11,
                           13,
                           7,
                           56,
                           app.colours[ColourGroup::Error],
                           " Problem "_cp,
                           {{2, "Es ist schon Wünsche von Schülern eingegeben worden."_cp},
                            {3, "Nach Hinzufügen neuer Projekte müssen die Schüler-"_cp},
                            {4, "daten eventuell überarbeitet werden!"_cp}},
                           kAnyKeyHint});
}

enum class GuardResult { Refused, Go, GoWithoutClearing };

// A guard stands in front of an entry: it refuses the entry with a box, or
// shows a notice and lets it run.
using Guard = GuardResult (*)(Selvatrix&);

GuardResult refused(void (*box)(Selvatrix&), Selvatrix& app) {
    box(app);
    return GuardResult::Refused;
}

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
GuardResult needs_unallocated_students(Selvatrix& app) {
    return app.counters.allocated == app.counters.students ? refused(refuse_all_allocated, app) : GuardResult::Go;
}

// Wishes entered but not yet allocated: new projects may mean editing them.
// The function starts on the screen as it stands.
GuardResult notice_wishes_entered(Selvatrix& app) {
    if (app.counters.wishes == 0 || app.counters.allocated != 0) return GuardResult::Go;
    wishes_notice(app);
    return GuardResult::GoWithoutClearing;
}
GuardResult notice_allocation_done(Selvatrix& app) {
    if (app.counters.allocated > 0) allocation_notice(app);
    return GuardResult::Go;
}

struct MenuRow {
    Text label;                 // all rows of a menu equally wide
    char hot_letter;            // upper case; its first occurrence in the label is lit
    EntrySlot function;         // nullptr for the Ende menu's entry
    std::vector<Guard> guards;  // in this order; the first refusal stops
};

struct MenuDefinition {
    Text title;  // as on the menu bar
    int title_column;
    int top, left;
    std::vector<MenuRow> rows;
};

// One row per entry. To give an empty entry its function, set its slot in
// apps/selvatrix_entries.cpp (entries.print_project_list = print_project_list;).
// A new entry is a row here and a slot of MenuEntries in main_loop.h.
const std::array<MenuDefinition, 6>& menu_definitions() {
    using E = MenuEntries;
    static const std::array<MenuDefinition, 6> menus = {{
        {"Projekte"_cp,
         4,
         9,
         22,
         {
             {"    Eingeben von Projektdaten    "_cp, 'E', &E::enter_projects, {notice_wishes_entered}},
             {" Ändern/Löschen von Projektdaten "_cp, 'L', &E::change_projects, {needs_projects}},
             {"        Druck Projektliste       "_cp, 'D', &E::print_project_list, {needs_projects}},
             {"        Wünsche auswerten        "_cp, 'W', &E::evaluate_wishes, {needs_wishes}},
         }},
        {"Schüler"_cp,
         18,
         7,
         23,
         {
             {"   Eingeben von Schülerdaten    "_cp, 'E', &E::enter_students, {notice_allocation_done}},
             {"  EdiTieren von Schülerdaten    "_cp, 'T', &E::edit_students, {needs_students}},
             {"    Schülerdaten sortieren      "_cp, 'S', &E::sort_students, {needs_students}},
             {"      Druck Schülerliste        "_cp, 'D', &E::print_student_list, {needs_students}},
             {"        DRuck Wahllisten        "_cp, 'R', &E::print_choice_lists, {needs_students}},
             {"       Wünsche editieren        "_cp, 'W', &E::edit_wishes, {needs_students, needs_projects}},
         }},
        {"Zuteilung"_cp,
         32,
         8,
         22,
         {
             {"      Neue Zuteilung starten      "_cp, 'N', &E::run_allocation, {needs_wishes, needs_students}},
             {"   Analyse der letzten Zuteilung  "_cp, 'A', &E::analyse_allocation, {needs_students, needs_allocation}},
             {"      Manuelle Restverteilung     "_cp,
              'M',
              &E::manual_allocation,
              {needs_students, needs_allocation, needs_unallocated_students}},
             {"         Schüler Umsetzen         "_cp, 'U', &E::move_student, {needs_students, needs_allocation}},
             {"     Zuteilungslisten Drucken     "_cp,
              'D',
              &E::print_allocation_lists,
              {needs_students, needs_allocation}},
         }},
        {"Datenpfad"_cp,
         47,
         8,
         25,
         {
             {"      Aktuellen Pfad ändern     "_cp, 'A', &E::change_path, {}},
             {"      HinweisText editieren     "_cp, 'T', &E::edit_hint_text, {}},
             {"    Zusätzlichen Pfad anlegen   "_cp, 'Z', &E::create_path, {}},
             {"          Pfad Löschen          "_cp, 'L', &E::delete_path, {}},
             {" Daten zwischen Pfaden Kopieren "_cp, 'K', &E::copy_between_paths, {}},
         }},
        {"Setup"_cp,
         63,
         10,
         26,
         {
             {"     Setup editieren      "_cp, 'S', &E::edit_setup, {}},
             {" Farbeinstellungen ändern "_cp, 'F', &E::change_colours, {}},
         }},
        {"Ende"_cp, 74, 11, 30, {{" Programm beenden "_cp, 'P', nullptr, {}}}},
    }};
    return menus;
}

const MenuDefinition& definition_of(Menu menu) {
    return menu_definitions()[static_cast<std::size_t>(menu)];
}

const MenuRow& row_of(Menu menu, int entry) {
    return definition_of(menu).rows[static_cast<std::size_t>(entry - 1)];
}

void write_menu_title(Selvatrix& app, Menu menu, bool highlighted) {
    const MenuDefinition& definition = definition_of(menu);
    ColourPair command = app.colours[ColourGroup::Command];
    std::uint8_t attr = highlighted ? colour_attribute(15, command.background) : app.attr(ColourGroup::Command);
    app.machine.screen.put(4, definition.title_column, definition.title, attr);
}

// True when the user confirms the end.
bool confirm_exit(Selvatrix& app) {
    clear_for_function(app);
    bool yes = ask_yes(app.machine, {11,
                                     14,
                                     5,
                                     53,
                                     app.colours[ColourGroup::Hint],
                                     " Kontrollabfrage "_cp,
                                     {{2, "Wollen Sie »SELVA-TRIX« wirklich verlassen (j/n)?"_cp}},
                                     Text()});
    if (yes) {
        app.machine.screen.clear(colour_attribute(7, 0));
        return true;
    }
    draw_menu_bar(app);
    return false;
}

// A list closes its job when it ends, and the job is rendered and sent on
// then; one given up without closing its job is closed here. A job whose
// sending failed is reported here, in the problem box: Enter sends it again,
// Esc lets it be. The job and its PDF stay either way. Why it failed stands
// in the line under the box.
void finish_printer_jobs(Selvatrix& app) {
    Printer& printer = app.machine.printer;
    printer.end_job();
    if (printer.unfinished().empty()) return;
    bool reported = false;
    auto show_reason = [&] {
        if (printer.failure_reason().empty()) return;
        Text reason = " "_cp + cp437::from_utf8(printer.failure_reason()).substr(0, kColumns - 4) + " "_cp;
        app.machine.screen.put(15, centred_column(static_cast<int>(reason.size())), reason, colour_attribute(15, 2));
    };
    try {
        app.guard(Place::EndPrinterJob, [&] {
            if (!std::exchange(reported, true)) {
                show_reason();
                throw DosError(dos::kDeviceFault, "a job could not be sent");
            }
            try {
                printer.finish_unfinished();
            } catch (const DosError&) {
                show_reason();
                throw;
            }
        });
    } catch (const BackToMenu&) {
        printer.forget_unfinished();
    }
}

// A step given up wrote nothing: the counters in memory go back to the
// files' own. Should even that read fail, the values in memory stay.
void reread_counters(Selvatrix& app) {
    try {
        RecordFile file = ::open_counter_file(app.machine.drives, app.data_path);
        for (Counter counter : {Counter::Projects, Counter::Students, Counter::Wishes, Counter::Allocated})
            app.counters[counter] = read_counter(file, counter);
    } catch (const DosError&) {
    }
}

void return_from_function(Selvatrix& app) {
    app.machine.windows.close_all();
    finish_printer_jobs(app);
    draw_status_screen(app);
    show_data_path(app);
    show_counters(app);
    draw_menu_bar(app);
}

Menu neighbour(Menu menu, int step) {
    return static_cast<Menu>((static_cast<int>(menu) + 6 + step) % 6);
}

MenuChoice open_menu(Selvatrix& app, Menu menu) {
    const MenuDefinition& definition = definition_of(menu);
    PullDown pull_down_menu{Text(), Text(), definition.top, definition.left, {}, app.colours[ColourGroup::Menu], true};
    for (const MenuRow& row : definition.rows) {
        pull_down_menu.hot_keys += row.hot_letter;
        pull_down_menu.entries.push_back(row.label);
    }
    write_menu_title(app, menu, true);
    return pull_down(app.machine, pull_down_menu);
}

// The guards of an entry in their order, up to the first refusal.
GuardResult run_guards(Selvatrix& app, const MenuRow& row) {
    GuardResult result = GuardResult::Go;
    for (Guard guard : row.guards) {
        GuardResult next = guard(app);
        if (next == GuardResult::Refused) return next;
        if (next == GuardResult::GoWithoutClearing) result = next;
    }
    return result;
}

// One turn of the ring: opens `menu`, acts on the choice; returns the next menu,
// or nothing when the program ends.
std::optional<Menu> menu_turn(Selvatrix& app, const MenuEntries& entries, Menu menu) {
    MenuChoice choice = open_menu(app, menu);
    if (menu == Menu::Ende) {
        write_menu_title(app, menu, false);
        if (choice.exit == MenuExit::Left) return neighbour(menu, -1);
        if (choice.exit == MenuExit::Right) return neighbour(menu, 1);
        if (confirm_exit(app)) return std::nullopt;
        return Menu::Ende;
    }
    GuardResult guards = GuardResult::Go;
    if (choice.exit == MenuExit::Entry) {
        guards = run_guards(app, row_of(menu, choice.entry));
        if (guards == GuardResult::Refused) return menu;
    }
    write_menu_title(app, menu, false);
    if (choice.exit == MenuExit::Left) return neighbour(menu, -1);
    if (choice.exit == MenuExit::Right) return neighbour(menu, 1);
    if (choice.exit == MenuExit::Esc) return confirm_exit(app) ? std::nullopt : std::optional<Menu>(Menu::Ende);

    const MenuFunction& function = entries.*row_of(menu, choice.entry).function;
    if (!function) return menu;
    if (guards != GuardResult::GoWithoutClearing) clear_for_function(app);
    function(app);
    return_from_function(app);
    return menu;
}

}  // namespace

int entry_count(Menu menu) {
    return static_cast<int>(definition_of(menu).rows.size());
}

EntrySlot entry_slot(Menu menu, int entry) {
    return row_of(menu, entry).function;
}

void run_selvatrix(Machine& machine, const MenuEntries& entries) {
    Selvatrix app(machine);
    try {
        start_up(app);
        std::optional<Menu> menu = Menu::Projekte;
        while (menu) {
            try {
                menu = menu_turn(app, entries, *menu);
            } catch (const BackToMenu&) {
                reread_counters(app);
                return_from_function(app);
                menu = Menu::Projekte;
            }
        }
    } catch (const EndProgram&) {
    }
    // The last screen stays where the terminal has no screen of its own to go back to.
    machine.show();
}
