/*
 * Counts how often each project was chosen as first, second and third wish and prints the counts
 * with their sum. The counting reads all students once, before the options are asked, and leaves a
 * table indexed by project number. The printing part then needs only that table and the project
 * file for the topics. Participant limits play no part in the numbers.
 */
#include "printing/wish_evaluation.h"

#include <array>
#include <vector>

#include "data/number_field.h"
#include "data/project_record.h"
#include "data/student_record.h"
#include "printer/paged_list.h"
#include "printing/printing_frame.h"
#include "shell/data_steps.h"
#include "shell/status_screen.h"
#include "ui/option_dialog.h"
#include "ui/wait_window.h"

namespace {

struct WishEvaluationOptions {
    bool hint_text = false, continuous = true;
};

// Per project 0..P the first, second and third choices; row 0 takes the
// choices that are not given (or name no project) and is never printed.
using ChoiceCounts = std::vector<std::array<int, 3>>;

// Each student counts at most once for a project, in the column of his earliest wish for it. The
// wishes 4, 4, 7 add one first choice to project 4 and one third choice to project 7.
ChoiceCounts count_choices(Selvatrix& app, const RecordView& students) {
    const int projects = app.counters.projects;
    ChoiceCounts counts(static_cast<std::size_t>(projects) + 1, {0, 0, 0});
    // Maps a wish outside 1..P to row 0, so that it can be used as an index: with 30 projects,
    // wish 31 becomes 0.
    auto project_of = [&](int wish) { return wish >= 1 && wish <= projects ? wish : 0; };
    for (int number = 1; number <= app.counters.students; ++number) {
        StudentRecord student = read_student(app, students, number);
        int first = project_of(student.wish(1));
        int second = project_of(student.wish(2));
        int third = project_of(student.wish(3));
        // Without a valid first wish the student is left out altogether, whatever his other wishes
        // are.
        if (first == 0) continue;
        ++counts[static_cast<std::size_t>(first)][0];
        if (second != first) ++counts[static_cast<std::size_t>(second)][1];
        if (third != first && third != second) ++counts[static_cast<std::size_t>(third)][2];
    }
    return counts;
}

void evaluation_heading(PrintedList& list) {
    list.line("  Laufende Nummer und Thema des Projekts"_cp + blanks(15) + "EW    ZW    DW   Gesamt"_cp);
    list.line(" "_cp + Text(77, '_'));
    list.line();
}

}  // namespace

void evaluate_wishes(Selvatrix& app) {
    using namespace escp;
    show_screen_title(app, "AUSWERTUNG DER WÜNSCHE"_cp);
    RecordView projects = view_project_file(app);
    RecordView students = view_student_file(app);
    ChoiceCounts counts;
    {
        // The inner block ends the life of the waiting window before the option dialog opens.
        WaitWindow waiting = one_moment_window(app.machine);
        counts = count_choices(app, students);
    }

    WishEvaluationOptions options;
    OptionDialog dialog{
        .top = 13,
        .label_width = 24,
        .rows = {{"Hinweistext drucken"_cp, options.hint_text}, {"Endlospapier"_cp, options.continuous}}};
    if (!run_option_dialog(app.machine, app.colours, dialog)) return;

    printer_prompt(app);
    // No busy window is opened for this list, so there is none to close at the end.
    PrintedList list(app, Place::PrintWishEvaluation, options.continuous ? Paper::Continuous : Paper::SingleSheets,
                     "Auswertung der Wünsche"_cp);
    list.header();
    list.empty_lines(2);
    list.line(kBoldOn + blanks(10) + "Liste der Wünsche ohne Berücksichtigung von Teilnehmergrenzen"_cp + kBoldOff);
    list.empty_lines(2);
    if (options.hint_text) {
        list.hint_text();
        list.line();
    }
    evaluation_heading(list);
    PagedList pages(list, {.lines_before_number = 1}, [&] { evaluation_heading(list); });
    for (int number = 1; number <= app.counters.projects; ++number) {
        ProjectRecord project = read_project(app, projects, number);
        // The table has P + 1 rows, so the project number is the index without subtracting 1.
        const std::array<int, 3>& choices = counts[static_cast<std::size_t>(number)];
        // The last column is the sum of the three before it: 12, 5 and 3 give 20.
        list.line(number_field(number, 4) + " "_cp + project.topic + " "_cp + number_field(choices[0], 3) + blanks(3) +
                  number_field(choices[1], 3) + blanks(3) + number_field(choices[2], 3) + blanks(4) +
                  number_field(choices[0] + choices[1] + choices[2], 4));
        pages.entry_done(number < app.counters.projects);
    }
    list.form_feed();
}
