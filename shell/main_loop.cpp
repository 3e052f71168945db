#include "shell/main_loop.h"

#include <optional>

#include "platform/cp437.h"
#include "shell/pull_down.h"
#include "shell/start_up.h"
#include "shell/status_screen.h"
#include "ui/message_box.h"

namespace {

struct MenuDefinition {
    const char* title;  // as on the menu bar
    int title_column;
    int top, left;
    std::vector<std::string> entries;
    const char* hot_keys;
};

const std::array<MenuDefinition, 6>& menu_definitions() {
    static const std::array<MenuDefinition, 6> menus = {{
        {"Projekte", 4, 9, 22,
         {"    Eingeben von Projektdaten    ", " Ändern/Löschen von Projektdaten "_cp,
          "        Druck Projektliste       ", "        Wünsche auswerten        "_cp},
         "ELDW"},
        {"Schüler", 18, 7, 23,
         {"   Eingeben von Schülerdaten    "_cp, "  EdiTieren von Schülerdaten    "_cp,
          "    Schülerdaten sortieren      "_cp, "      Druck Schülerliste        "_cp,
          "        DRuck Wahllisten        ", "       Wünsche editieren        "_cp},
         "ETSDRW"},
        {"Zuteilung", 32, 8, 22,
         {"      Neue Zuteilung starten      ", "   Analyse der letzten Zuteilung  ",
          "      Manuelle Restverteilung     ", "         Schüler Umsetzen         "_cp,
          "     Zuteilungslisten Drucken     "},
         "NAMUD"},
        {"Datenpfad", 47, 8, 25,
         {"      Aktuellen Pfad ändern     "_cp, "      HinweisText editieren     ",
          "    Zusätzlichen Pfad anlegen   "_cp, "          Pfad Löschen          "_cp,
          " Daten zwischen Pfaden Kopieren "},
         "ATZLK"},
        {"Setup", 63, 10, 26, {"     Setup editieren      ", " Farbeinstellungen ändern "_cp}, "SF"},
        {"Ende", 74, 11, 30, {" Programm beenden "}, "P"},
    }};
    return menus;
}

void write_menu_title(Selvatrix& app, Menu menu, bool highlighted) {
    const MenuDefinition& definition = menu_definitions()[static_cast<std::size_t>(menu)];
    ColourPair command = app.colours[ColourGroup::Command];
    std::uint8_t attr = highlighted ? colour_attribute(15, command.background) : app.attr(ColourGroup::Command);
    app.machine.screen.put(4, definition.title_column, cp437::from_utf8(definition.title), attr);
}

void refusal(Selvatrix& app, int left, int columns, std::string line) {
    show_box(app.machine, {12, left, 5, columns, app.colours[ColourGroup::Error], " Unmögliche Auswahl "_cp,
                           {{2, std::move(line)}}, kAnyKeyHint});
}

void refuse_no_students(Selvatrix& app) {
    refusal(app, 14, 54, "Es sind noch keine Schülerdaten eingegeben worden."_cp);
}
void refuse_no_projects(Selvatrix& app) { refusal(app, 14, 54, "Es sind noch keine Projektdaten eingegeben worden."); }
void refuse_no_wishes(Selvatrix& app) {
    refusal(app, 10, 62, "Es sind noch keine Wünsche von Schülern eingegeben worden."_cp);
}
void refuse_no_allocation(Selvatrix& app) {
    refusal(app, 15, 52, "Es ist noch keine Zuteilung durchgeführt worden."_cp);
}

void refuse_all_allocated(Selvatrix& app) {
    show_box(app.machine, {11, 14, 7, 53, app.colours[ColourGroup::Error], " Unmögliche Eingabe "_cp,
                           {{2, "Es sind bereits alle Schüler zugeteilt worden.   "_cp},
                            {3, "Die Durchführung einer »Manuellen Restverteilung«"_cp},
                            {4, "ist daher momentan nicht notwendig.", 2}},
                           kAnyKeyHint});
}

void allocation_notice(Selvatrix& app) {
    show_box(app.machine, {11, 11, 7, 59, app.colours[ColourGroup::Hint], " ACHTUNG! ",
                           {{2, "Es ist schon eine Zuteilung durchgeführt worden. Nach"_cp},
                            {3, "Eingabe neuer Schülerdaten muß erneut zugeteilt werden,"_cp},
                            {4, "damit ALLE SCHÜLER berücksichtigt werden können."_cp}},
                           kAnyKeyHint});
}

void wishes_notice(Selvatrix& app) {
    show_box(app.machine, {11, 13, 7, 56, app.colours[ColourGroup::Error], " Problem ",
                           {{2, "Es ist schon Wünsche von Schülern eingegeben worden."_cp},
                            {3, "Nach Hinzufügen neuer Projekte müssen die Schüler-"_cp},
                            {4, "daten eventuell überarbeitet werden!"_cp}},
                           kAnyKeyHint});
}

enum class GuardResult { Refused, Go, GoWithoutClearing };

// The refusals and notices in front of an entry, in their order.
GuardResult run_guards(Selvatrix& app, Menu menu, int entry) {
    const Counters& c = app.counters;
    auto refuse = [](void (*box)(Selvatrix&), Selvatrix& a) {
        box(a);
        return GuardResult::Refused;
    };
    switch (menu) {
        case Menu::Projekte:
            if (c.projects == 0 && (entry == 2 || entry == 3)) return refuse(refuse_no_projects, app);
            if (c.wishes == 0 && entry == 4) return refuse(refuse_no_wishes, app);
            if (c.wishes > 0 && c.allocated == 0 && entry == 1) {
                wishes_notice(app);
                return GuardResult::GoWithoutClearing;
            }
            break;
        case Menu::Schueler:
            if (c.students == 0 && entry >= 2) return refuse(refuse_no_students, app);
            if (c.projects == 0 && entry == 6) return refuse(refuse_no_projects, app);
            if (c.allocated > 0 && entry == 1) allocation_notice(app);
            break;
        case Menu::Zuteilung:
            if (c.wishes == 0 && entry == 1) return refuse(refuse_no_wishes, app);
            if (c.students == 0) return refuse(refuse_no_students, app);
            if (c.allocated == 0 && entry >= 2) return refuse(refuse_no_allocation, app);
            if (c.allocated == c.students && entry == 3) return refuse(refuse_all_allocated, app);
            break;
        default: break;
    }
    return GuardResult::Go;
}

// True when the user confirms the end.
bool confirm_exit(Selvatrix& app) {
    clear_for_function(app);
    bool yes = ask_yes(app.machine, {11, 14, 5, 53, app.colours[ColourGroup::Hint], " Kontrollabfrage ",
                                     {{2, "Wollen Sie »SELVA-TRIX« wirklich verlassen (j/n)?"_cp}}, ""});
    if (yes) {
        app.machine.screen.clear(colour_attribute(7, 0));
        return true;
    }
    draw_menu_bar(app);
    return false;
}

void return_from_function(Selvatrix& app) {
    app.machine.windows.close_all();
    draw_status_screen(app);
    show_data_path(app);
    show_counters(app);
    draw_menu_bar(app);
}

Menu neighbour(Menu menu, int step) { return static_cast<Menu>((static_cast<int>(menu) + 6 + step) % 6); }

MenuChoice open_menu(Selvatrix& app, Menu menu) {
    const MenuDefinition& definition = menu_definitions()[static_cast<std::size_t>(menu)];
    write_menu_title(app, menu, true);
    return pull_down(app.machine, PullDown{"", definition.hot_keys, definition.top, definition.left,
                                           definition.entries, app.colours[ColourGroup::Menu], true});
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
        guards = run_guards(app, menu, choice.entry);
        if (guards == GuardResult::Refused) return menu;
    }
    write_menu_title(app, menu, false);
    if (choice.exit == MenuExit::Left) return neighbour(menu, -1);
    if (choice.exit == MenuExit::Right) return neighbour(menu, 1);
    if (choice.exit == MenuExit::Esc) return confirm_exit(app) ? std::nullopt : std::optional<Menu>(Menu::Ende);

    const MenuFunction& function = entries.at(menu, choice.entry);
    if (!function) return menu;
    if (guards != GuardResult::GoWithoutClearing) clear_for_function(app);
    function(app);
    return_from_function(app);
    return menu;
}

}  // namespace

void run_selvatrix(Machine& machine, const MenuEntries& entries) {
    Selvatrix app(machine);
    try {
        start_up(app);
        std::optional<Menu> menu = Menu::Projekte;
        while (menu) {
            try {
                menu = menu_turn(app, entries, *menu);
            } catch (const BackToMenu&) {
                return_from_function(app);
                menu = Menu::Projekte;
            }
        }
    } catch (const EndProgram&) {
    }
}
