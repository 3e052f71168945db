#include "shell/main_loop.h"

#include <optional>
#include <utility>

#include "data/data_files.h"
#include "shell/start_up.h"
#include "shell/status_screen.h"
#include "text/cp437.h"
#include "ui/message_box.h"
#include "ui/pull_down.h"

namespace {

const MenuDefinition& definition_of(const MenuTable& menus, Menu menu) {
    return menus[static_cast<std::size_t>(menu)];
}

void write_menu_title(Selvatrix& app, const MenuTable& menus, Menu menu, bool highlighted) {
    const MenuDefinition& definition = definition_of(menus, menu);
    ColourPair command = app.colours[ColourGroup::Command];
    std::uint8_t attr = highlighted ? colour_attribute(15, command.background) : app.attr(ColourGroup::Command);
    app.machine.screen.put(4, definition.title_column, definition.title, attr);
}

// Row 4 with every menu's title at its column.
void draw_menu_bar(Selvatrix& app, const MenuTable& menus) {
    clear_for_function(app);
    for (std::size_t menu = 0; menu < menus.size(); ++menu)
        write_menu_title(app, menus, static_cast<Menu>(menu), false);
}

// True when the user confirms the end.
bool confirm_exit(Selvatrix& app, const MenuTable& menus) {
    clear_for_function(app);
    bool yes = ask_yes(app.machine, {.top = 11,
                                     .left = 14,
                                     .rows = 5,
                                     .columns = 53,
                                     .colours = app.colours[ColourGroup::Hint],
                                     .title = " Kontrollabfrage "_cp,
                                     .lines = {{2, "Wollen Sie »SELVA-TRIX« wirklich verlassen (j/n)?"_cp}}});
    if (yes) {
        app.machine.screen.clear(colour_attribute(7, 0));
        return true;
    }
    draw_menu_bar(app, menus);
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
        app.counters = read_counters(::view_counter_file(app.machine.drives, app.data_path));
    } catch (const DosError&) {
    }
}

void return_from_function(Selvatrix& app, const MenuTable& menus) {
    app.machine.windows.close_all();
    finish_printer_jobs(app);
    draw_status_screen(app);
    show_data_path(app);
    show_counters(app);
    draw_menu_bar(app, menus);
}

Menu neighbour(Menu menu, int step) {
    return static_cast<Menu>((static_cast<int>(menu) + 6 + step) % 6);
}

MenuChoice<const MenuRow*> open_menu(Selvatrix& app, const MenuTable& menus, Menu menu) {
    const MenuDefinition& definition = definition_of(menus, menu);
    PullDown<const MenuRow*> pull_down_menu{
        {.top = definition.top, .left = definition.left, .colours = app.colours[ColourGroup::Menu], .left_right = true},
        {}};
    for (const MenuRow& row : definition.rows) pull_down_menu.items.push_back({row.label, &row});
    write_menu_title(app, menus, menu, true);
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
std::optional<Menu> menu_turn(Selvatrix& app, const MenuTable& menus, Menu menu) {
    MenuChoice<const MenuRow*> choice = open_menu(app, menus, menu);
    if (menu == Menu::Ende) {
        write_menu_title(app, menus, menu, false);
        if (choice.exit == MenuExit::Left) return neighbour(menu, -1);
        if (choice.exit == MenuExit::Right) return neighbour(menu, 1);
        if (confirm_exit(app, menus)) return std::nullopt;
        return Menu::Ende;
    }
    GuardResult guards = GuardResult::Go;
    if (choice.exit == MenuExit::Entry) {
        guards = run_guards(app, **choice.choice);
        if (guards == GuardResult::Refused) return menu;
    }
    write_menu_title(app, menus, menu, false);
    if (choice.exit == MenuExit::Left) return neighbour(menu, -1);
    if (choice.exit == MenuExit::Right) return neighbour(menu, 1);
    if (choice.exit == MenuExit::Esc) return confirm_exit(app, menus) ? std::nullopt : std::optional<Menu>(Menu::Ende);

    const MenuFunction& function = (*choice.choice)->function;
    if (!function) return menu;
    if (guards != GuardResult::GoWithoutClearing) clear_for_function(app);
    function(app);
    return_from_function(app, menus);
    return menu;
}

}  // namespace

void run_selvatrix(Machine& machine, const MenuTable& menus) {
    Selvatrix app(machine);
    try {
        start_up(app);
        draw_menu_bar(app, menus);
        std::optional<Menu> menu = Menu::Projekte;
        while (menu) {
            try {
                menu = menu_turn(app, menus, *menu);
            } catch (const BackToMenu&) {
                reread_counters(app);
                return_from_function(app, menus);
                menu = Menu::Projekte;
            }
        }
    } catch (const EndProgram&) {
    }
    // The last screen stays where the terminal has no screen of its own to go back to.
    machine.show();
}
