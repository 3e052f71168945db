/*
 * Compares each student's stored project with his three wishes and shows the totals with
 * percentages. One pass over the student file fills an Analysis, which then feeds both the
 * optional list and the result screen. The list is printed through the same student view, so the
 * view may be closed only afterwards.
 */
#include "allocation/analysis.h"

#include <vector>

#include "data/number_field.h"
#include "printing/printing_frame.h"
#include "printing/without_wish_list.h"
#include "shell/data_steps.h"
#include "shell/status_screen.h"
#include "text/cp437.h"
#include "ui/geometry.h"
#include "ui/message_box.h"
#include "ui/wait_window.h"

namespace {

// The five counts add up to the number of students read. without_wish grows together with
// without_wish_students, so it equals the length of that list.
struct Analysis {
    int first = 0, second = 0, third = 0, without_wish = 0, not_placed = 0;
    std::vector<long> without_wish_students;  // record numbers, ascending
};

// Each student counts once, for the first test that holds: a project wished
// twice counts for the better choice.
Analysis count_students(Selvatrix& app, const RecordView& students) {
    Analysis counts;
    for (long number = 1; number <= app.counters.students; ++number) {
        StudentRecord student = StudentRecord::parse(read_record(app, students, number, Place::AnalysisReadStudent));
        int allocated = student.allocated_project();
        // The test for 0 keeps unplaced students out of the choices: with allocated project 0 and
        // a wish of 0, the comparison alone would count a first choice.
        if (allocated != 0 && allocated == student.wish(1))
            ++counts.first;
        else if (allocated != 0 && allocated == student.wish(2))
            ++counts.second;
        else if (allocated != 0 && allocated == student.wish(3))
            ++counts.third;
        else if (allocated != 0) {
            ++counts.without_wish;
            counts.without_wish_students.push_back(number);
        } else
            ++counts.not_placed;
    }
    return counts;
}

bool list_wanted(Selvatrix& app, int without_wish) {
    Text line = "Es wurden"_cp + decimal_text(without_wish) + " Schüler/innen ohne entsprechenden Wunsch zugeteilt."_cp;
    // The first line sets the width of the box. Its fixed words alone take 61 characters against
    // 58 for the question below it, so the question fits whatever the number is.
    int length = static_cast<int>(line.size());
    return ask_j_or_n(app.machine,
                      {.top = 13,
                       .left = rounded_centre_column(76, length),
                       .rows = 4,
                       .columns = length + 4,
                       .colours = app.colours[ColourGroup::Hint],
                       .lines = {{1, line}, {2, "Möchten Sie eine Liste derselben ausgedruckt bekommen j/n?"_cp}}});
}

// count × 100 / students, rounded, halves to the even neighbour.
int percentage(int count, int students) {
    long whole = 100L * count / students, rest = 100L * count % students;
    // The remainder decides without floating point. 1 of 8 gives 12 with remainder 4, an exact
    // half, and stays at the even 12; 3 of 8 gives 37 with remainder 4 and goes up to 38.
    if (2 * rest > students || (2 * rest == students && whole % 2 != 0)) ++whole;
    return static_cast<int>(whole);
}

void show_result(Selvatrix& app, const Analysis& counts) {
    Screen& screen = app.machine.screen;
    std::uint8_t work = app.attr(ColourGroup::Work);
    int students = app.counters.students;
    screen.put(10, 20, "Von"_cp + decimal_text(students) + " Schülern/innen kamen"_cp, work);
    struct Line {
        int row;
        Text label;
        int count;
    };
    // Each percentage is rounded by itself, so the column need not reach 100: three students
    // spread over the three choices show 33 each. Students placed without a matching wish have no
    // row here, so the four counts can also fall short of the total.
    for (const Line& line :
         {Line{13, "in die Erstwahl    :   "_cp, counts.first}, Line{15, "in die Zweitwahl   :   "_cp, counts.second},
          Line{17, "in die Drittwahl   :   "_cp, counts.third},
          Line{20, "Noch nicht verteilt:   "_cp, counts.not_placed}})
        screen.put(line.row, 20,
                   line.label + number_field(line.count, 4) + "  ("_cp +
                       number_field(percentage(line.count, students), 3) + " %)"_cp,
                   work);
}

}  // namespace

void analyse_allocation(Selvatrix& app) {
    show_screen_title(app, "ZUTEILUNGSANALYSE"_cp);
    RecordView students = view_student_file(app);
    Analysis counts;
    {
        // The block ends the waiting window before the question box or the result is drawn.
        WaitWindow waiting = one_moment_window(app.machine);
        counts = count_students(app, students);
    }
    // The question appears only when there is somebody to list; otherwise the result follows at
    // once.
    if (counts.without_wish != 0 && list_wanted(app, counts.without_wish))
        print_without_wish_list(app, students, counts.without_wish_students);
    students.close();
    show_result(app, counts);
    // Holds the figures on the screen until a key is pressed.
    app.machine.wait_key();
}
