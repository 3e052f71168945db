/*
 * Prints the projects in record order, either with topic and leader only or with class range and
 * participant limits as well. One flag from the option dialog picks the heading, the line format
 * and the number width together, so these three must change together. The title part goes out
 * first, then the column heading, then one line for each project while PagedList follows the page
 * breaks.
 */
#include "printing/project_list.h"

#include "data/number_field.h"
#include "data/project_record.h"
#include "printer/paged_list.h"
#include "printing/printing_frame.h"
#include "shell/data_steps.h"
#include "shell/status_screen.h"
#include "ui/option_dialog.h"

namespace {

struct ProjectListOptions {
    bool all_data = true, hint_text = false, continuous = true;
};

// At twelve characters per inch, 96 columns take 8 inches, as much as 80 columns at ten per inch.
constexpr int kShortWidth = 96, kFullWidth = 122;

// The heading switches the type width and leaves it on for the entries below; the last line of the
// list switches it back.
void page_heading(PrintedList& list, bool full) {
    using namespace escp;
    if (full) {
        list.line(kCondensedOn + "      Laufende Nummer und Thema des Projekts"_cp + blanks(19) + "Leiter"_cp +
                  blanks(38) + "Klassen      Teilnehmer"_cp);
        list.line(blanks(5) + Text(125, '_'));
    } else {
        list.line(kTwelvePerInch + " Laufende Nummer und Thema des Projekts"_cp + blanks(17) + "Leiter"_cp);
        list.line(Text(96, '_'));
    }
    list.line();
}

Text short_line(int number, const ProjectRecord& project) {
    return " "_cp + number_field(number, 3) + " "_cp + project.topic + " "_cp + project.leader;
}

Text full_line(int number, const ProjectRecord& project) {
    const Text& limits = project.limits;
    // The limits are cut by position: 0-1 and 2-3 the classes, 4-6 the minimum, 7-9 the maximum. A
    // minimum of 0 prints as 1, so "0510000020" gives "05 - 10" and "  1 - 020".
    Text minimum = numeric_value(limits.substr(4, 3)) == 0 ? "  1 - "_cp : limits.substr(4, 3) + " - "_cp;
    return blanks(5) + number_field(number, 3) + " "_cp + project.topic + blanks(4) + project.leader + blanks(4) +
           limits.substr(0, 2) + " - "_cp + limits.substr(2, 2) + blanks(6) + minimum + limits.substr(7, 3);
}

}  // namespace

void print_project_list(Selvatrix& app) {
    using namespace escp;
    show_screen_title(app, "DRUCK EINER PROJEKTLISTE"_cp);
    RecordView projects = view_project_file(app);
    ProjectListOptions options;
    OptionDialog dialog{.top = 12,
                        .label_width = 24,
                        .rows = {{"Alle Daten drucken"_cp, options.all_data},
                                 {"Hinweistext drucken"_cp, options.hint_text},
                                 {"Endlospapier"_cp, options.continuous}}};
    // Leaving here comes before the busy window and the printer job exist, so nothing has to be
    // closed.
    if (!run_option_dialog(app.machine, app.colours, dialog)) return;
    const bool full = options.all_data;

    printer_prompt(app);
    open_busy_window(app);
    PrintedList list(app, Place::PrintProjectList, options.continuous ? Paper::Continuous : Paper::SingleSheets,
                     "Projektliste"_cp);
    list.header();
    list.empty_lines(2);
    list.line(kBoldOn + blanks(25) + "Liste der angebotenen Projekte"_cp);
    list.line(kBoldOff);
    list.line(blanks(59) + "Stand: "_cp + app.date_text);
    list.line();
    if (options.hint_text) list.hint_text();
    // From here on lines can pass 80 columns: the rule of the full heading alone reaches 5 + 125 =
    // 130.
    list.wide_lines();

    page_heading(list, full);
    PagedList pages(list, {.number_width = full ? kFullWidth : kShortWidth}, [&] { page_heading(list, full); });
    for (int number = 1; number <= app.counters.projects; ++number) {
        ProjectRecord project = read_project(app, projects, number);
        list.line(full ? full_line(number, project) : short_line(number, project));
        // False for the last project, which tells PagedList that no entry follows.
        pages.entry_done(number < app.counters.projects);
    }
    list.line(kTenPerInch + kCondensedOff + kFormFeed);
    app.machine.windows.close();
}
