/*
 * Prints, from a menu, the overview of participant counts, the participant lists of all projects,
 * or the list of one. print_lists first asks for the project and the options, then gathers the
 * members of all projects in one pass over the students, and only then sets up the print job that
 * AllocationLists writes to. Both kinds of list work from that gathering, which is done anew for
 * each choice in the menu.
 */
#include "printing/allocation_lists.h"

#include <optional>
#include <vector>

#include "data/number_field.h"
#include "data/project_record.h"
#include "data/student_record.h"
#include "printer/paged_list.h"
#include "printing/printing_frame.h"
#include "printing/student_name.h"
#include "shell/data_steps.h"
#include "shell/input.h"
#include "shell/status_screen.h"
#include "ui/option_dialog.h"
#include "ui/pull_down.h"
#include "ui/wait_window.h"

namespace {

struct AllocationListOptions {
    bool first_name_first = true, hint_text = false, continuous = true;
};
enum class Lists { Overview, AllProjects, OneProject, Back };

// The members of every project 1..P (index 0 is project 1): student numbers
// in record order, from the students' allocated project fields. A project
// number beyond the project count places nobody.
using MemberLists = std::vector<std::vector<int>>;

// One pass in ascending number, so each list is ascending as well. If students 1, 2 and 3 hold the
// projects 2, 0 and 2, project 1 has nobody and project 2 has students 1 and 3.
MemberLists member_lists(Selvatrix& app, const RecordView& students) {
    MemberLists members(static_cast<std::size_t>(app.counters.projects));
    for (int number = 1; number <= app.counters.students; ++number) {
        int project = read_student(app, students, number).allocated_project();
        if (project >= 1 && project <= app.counters.projects)
            members[static_cast<std::size_t>(project - 1)].push_back(number);
    }
    return members;
}

Lists lists_menu(Selvatrix& app) {
    PullDown<Lists> menu{
        {.title = " ZUTEILUNGSLISTEN DRUCKEN "_cp, .top = 9, .left = 21, .colours = app.colours[ColourGroup::Menu]},
        {{"      Übersichts~L~iste drucken       "_cp, Lists::Overview},
         {"  Listen für ~A~lle Projekte drucken  "_cp, Lists::AllProjects},
         {"   Listen für ~E~in Projekt drucken   "_cp, Lists::OneProject},
         {"     ~Z~urück ins Zuteilungs-Menü     "_cp, Lists::Back}}};
    // Leaving the menu without a choice counts as Back, which ends the loop in
    // print_allocation_lists.
    return choose(app.machine, menu).value_or(Lists::Back);
}

// The project number; nothing after Esc.
std::optional<int> ask_listed_project(Selvatrix& app) {
    std::optional<int> number = ask_project_number(
        app, {.field = {.row = 12, .column = 44, .width = 3, .colours = app.colours[ColourGroup::Input]},
              .label = "Projektnummer:"_cp,
              .label_column = 29});
    if (number) blank_span(app, 12, 10, 60);
    return number;
}

// Writes the lists into one print job. Apart from one flag it holds only references, so everything
// print_lists gives it must outlive it. The flag tells whether a project has been printed and
// carries over from one project_list call to the next.
struct AllocationLists {
    Selvatrix& app;
    const AllocationListOptions& options;
    const RecordView& projects;
    const RecordView& students;
    const MemberLists& members;
    PrintedList& list;
    bool printed_a_project = false;

    void overview_heading() {
        list.line(blanks(11) + "Laufende Nummer und Thema des Projekts"_cp + blanks(11) + "Teilnehmer"_cp);
        list.line(blanks(10) + Text(60, '_'));
        list.line();
    }

    void overview() {
        using namespace escp;
        list.header();
        list.empty_lines(2);
        list.line(kBoldOn + blanks(28) + "Übersichtsliste Zuteilung"_cp);
        list.line(kBoldOff);
        list.line();
        if (options.hint_text) {
            list.hint_text();
            list.line();
        }
        overview_heading();
        // The heading printed above is also passed on as a callback, so that the pager can print
        // it again.
        PagedList pages(list, {}, [&] { overview_heading(); });
        const int count = app.counters.projects;
        for (int number = 1; number <= count; ++number) {
            ProjectRecord project = read_project(app, projects, number);
            int participants = static_cast<int>(members[static_cast<std::size_t>(number - 1)].size());
            list.line(number_field(number, 13) + " "_cp + project.topic + "  "_cp + number_field(participants, 4));
            // False after the last entry, when no more entries follow: with 3 projects the calls
            // get true, true, false.
            pages.entry_done(number < count);
        }
        list.form_feed();
    }

    // Nothing at all for a project without participants.
    void project_list(int number) {
        using namespace escp;
        const std::vector<int>& participants = members[static_cast<std::size_t>(number - 1)];
        // Leaving here, before the sheet prompt and the flag, means that an empty project costs no
        // sheet.
        if (participants.empty()) return;
        // If project 1 is empty and 2 and 3 are not, only 3 asks for a new sheet; before the first
        // list printer_prompt has already run.
        if (list.single_sheets() && printed_a_project) next_sheet_prompt(app);
        printed_a_project = true;

        ProjectRecord project = read_project(app, projects, number);
        const int count = static_cast<int>(participants.size());
        list.line();
        list.line(blanks(10) + "Projekt Nr."_cp + decimal_text(number) + " "_cp);
        list.empty_lines(2);
        Text topic = trim_right(project.topic);
        // The topic is trimmed before it is measured; trailing blanks would push it to the left of
        // the centre.
        list.line(kBoldOn + blanks(centring_blanks(80, static_cast<int>(topic.size()))) + topic);
        list.line(kBoldOff);
        list.line();
        list.line(blanks(10) + kUnderlineOn + "Leitung: "_cp + trim_right(project.leader));
        list.line(kUnderlineOff);
        list.line();
        // The limits hold two characters for each end: 0510 prints as 05 - 10. Padding the text to
        // 45 below keeps the participant count in a fixed column.
        Text grades = "Klassenstufen "_cp + project.limits.substr(0, 2) + " - "_cp + project.limits.substr(2, 2);
        list.line(blanks(10) + pad_right(grades, 45) + number_field(count, 4) + " Teilnehmer"_cp);
        list.empty_lines(3);

        PagedList pages(list, {.first_page = 45, .lines_before_number = 1});
        for (int member = 1; member <= count; ++member) {
            // `member` is the place in this list and is the number printed; the student's record
            // number comes from `participants`.
            StudentRecord student = read_student(app, students, participants[static_cast<std::size_t>(member - 1)]);
            Text name = printed_name(student, options.first_name_first);
            list.line(blanks(10) + number_field(member, 4) + " "_cp + pad_right(name, 47) + student.class_field);
            pages.entry_done(member < count);
        }
        list.form_feed();
    }
};

// The name of the lists' job: one project's list is found by its number and topic.
Text list_name(Selvatrix& app, const RecordView& projects, Lists lists, int chosen) {
    // `chosen` means something only for OneProject and is 0 otherwise, so a project record is read
    // in that case alone.
    switch (lists) {
        case Lists::Overview:
            return "Übersichtsliste Zuteilung"_cp;
        case Lists::OneProject:
            return "Zuteilungsliste "_cp + decimal(chosen) + " "_cp +
                   trim_right(read_project(app, projects, chosen).topic);
        case Lists::AllProjects:
        case Lists::Back:
            break;
    }
    return "Zuteilungslisten"_cp;
}

void print_lists(Selvatrix& app, Lists lists) {
    RecordView projects = view_project_file(app);
    RecordView students = view_student_file(app);
    int chosen = 0;
    if (lists == Lists::OneProject) {
        std::optional<int> number = ask_listed_project(app);
        // Giving up here or in the option dialog leads back to the menu before a print job exists.
        if (!number) return;
        chosen = *number;
    }
    AllocationListOptions options;
    OptionDialog dialog{.top = 12,
                        .label_width = 30,
                        .rows = {{"Vornamen der Schüler vorne"_cp, options.first_name_first},
                                 {"Hinweistext drucken"_cp, options.hint_text},
                                 {"Endlospapier"_cp, options.continuous}}};
    if (!run_option_dialog(app.machine, app.colours, dialog)) return;

    show_screen_title(app, "ZUTEILUNGSLISTEN DRUCKEN"_cp);
    MemberLists members;
    {
        // The block ends the window's life before the printer prompt comes up.
        WaitWindow finding(
            app.machine, {"Bitte warten Sie einen Moment,...       "_cp, "...ich ermittle die Verteilungsstruktur."_cp},
            {.top = 13, .left = 19, .columns = 44});
        members = member_lists(app, students);
    }
    printer_prompt(app);

    PrintedList list(app, Place::PrintAllocationLists, options.continuous ? Paper::Continuous : Paper::SingleSheets,
                     list_name(app, projects, lists, chosen));
    AllocationLists printer{app, options, projects, students, members, list};
    switch (lists) {
        case Lists::Overview:
            printer.overview();
            break;
        case Lists::OneProject:
            printer.project_list(chosen);
            break;
        case Lists::AllProjects:
            // Projects without participants are passed over inside project_list.
            for (int number = 1; number <= app.counters.projects; ++number) printer.project_list(number);
            break;
        case Lists::Back:
            break;
    }
}

}  // namespace

void print_allocation_lists(Selvatrix& app) {
    for (Lists lists = lists_menu(app); lists != Lists::Back; lists = lists_menu(app)) print_lists(app, lists);
}
