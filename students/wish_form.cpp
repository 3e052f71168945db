/*
 * Edits three project wishes for one student and stores them as a unit. The caller builds a grade
 * table once, and each wish entered is checked against the project count and that table before it
 * is taken. Until the form is finished, changes live in a local array; only then do they go into
 * the record, the counter and the commit. Leaving the form early therefore keeps the file and the
 * counter as they were.
 */
#include "students/wish_form.h"

#include <array>
#include <optional>

#include "data/number_field.h"
#include "data/student_record.h"
#include "shell/data_steps.h"
#include "shell/input.h"
#include "shell/status_screen.h"
#include "students/student_text.h"
#include "text/cp437.h"
#include "ui/form_driver.h"
#include "ui/message_box.h"

namespace {

constexpr int kWishRow = 15;
// Each label has 10 characters and one blank before its field: 10 + 11 = 21, 34 + 11 = 45, 57 + 11
// = 68.
constexpr std::array<int, 3> kLabelColumns = {10, 34, 57};
constexpr std::array<int, 3> kWishColumns = {21, 45, 68};

// A wish shows as its digits left-aligned in 3 places.
Text wish_text(int wish) {
    return left_number(wish, 3);
}

bool grade_confirmed(Selvatrix& app) {
    return ask_yes(app.machine, {.top = 17,
                                 .left = 8,
                                 .rows = 5,
                                 .columns = 65,
                                 .colours = app.colours[ColourGroup::Hint],
                                 .title = " Kontrollabfrage "_cp,
                                 .lines = {{1, "Der Schüler/die Schülerin dürfte nach den angegebenen Alters-"_cp},
                                           {2, "grenzen diesem Projekt eigentlich nicht zugeteilt werden.    "_cp},
                                           {3, "Ist die Eingabe trotzdem richtig bzw. gewollt (j/n)?"_cp}}});
}

enum class Wish { First, Second, Third };

// Enter on an empty field keeps the hint; the field is edited again.
FieldResult edit_wish(Selvatrix& app, Wish wish, const Text& start, const FieldPlace& place) {
    if (wish == Wish::First)
        show_command_hint(app, 21, 10, "»ESC« drücken, um für diesen Schüler keine Wünsche einzugeben."_cp);
    FieldResult result = edit_field(app, start, place);
    if (result.exit != FieldExit::Enter || !result.text.empty()) blank_span(app, 21, 5, 74);
    return result;
}

// A wish is a project that exists; one outside the student's grade only when confirmed.
std::optional<int> accepted_project(Selvatrix& app, const GradeTable& grades, int grade, const Text& text) {
    long project = numeric_value(text);
    // Keeps the number between 1 and the project count, which also makes it a valid index into the
    // table.
    if (project < 1 || project > app.counters.projects) return std::nullopt;
    const GradeRange& range = grades[static_cast<std::size_t>(project)];
    // The question comes only outside the range, and both limits belong to it: for 5 to 7, grade 7
    // passes at once and grade 8 has to be confirmed. A no refuses the wish.
    if ((grade < range.lowest || grade > range.highest) && !grade_confirmed(app)) return std::nullopt;
    return static_cast<int>(project);
}

}  // namespace

GradeTable read_grade_table(Selvatrix& app, const RecordView& projects) {
    // One slot more than there are projects, so the project number is the index: 20 projects need
    // 21 slots, and slot 0 is unused.
    GradeTable table(static_cast<std::size_t>(app.counters.projects) + 1);
    for (int number = 1; number <= app.counters.projects; ++number) {
        ProjectRecord project = ProjectRecord::parse(read_record(app, projects, number, Place::ReadGradeTable));
        table[static_cast<std::size_t>(number)] = {project.lowest_grade(), project.highest_grade()};
    }
    return table;
}

void wish_form(Selvatrix& app, WishContext context, long number, StudentRecord student) {
    Screen& screen = app.machine.screen;
    int grade = student_grade(student.class_field, app.lowest_grade, app.highest_grade);
    screen.put(12, 10, student_line(student), app.value_attr());
    // Starts from the stored wishes, so an edit may change just one of them.
    std::array<int, 3> wishes = {student.wish(1), student.wish(2), student.wish(3)};

    // The wishes are edited in turn, and Enter in the third stores them. The
    // wish fields take no arrows, so Up and Down lead on like Enter.
    auto wish_field = [&](std::size_t index, std::optional<Wish> next, Wish after) {
        return FormField<Wish>{
            .place = {.row = kWishRow,
                      .column = kWishColumns[index],
                      .width = 3,
                      .label = "Wunsch #"_cp + decimal(static_cast<int>(index) + 1) + ":"_cp,
                      .label_column = kLabelColumns[index]},
            .start = [&wishes, index] { return wish_text(wishes[index]); },
            .accept =
                [&, index](const FieldResult& result) {
                    std::optional<int> project = accepted_project(app, context.grades, grade, result.text);
                    if (!project) return false;
                    // Written from the number, not from the typed text, so the field shows what is
                    // kept.
                    screen.put(kWishRow, kWishColumns[index], wish_text(*project), app.attr(ColourGroup::Input));
                    wishes[index] = *project;
                    return true;
                },
            .enter = next,
            .down = after,
            .up = after,
        };
    };
    const std::array<FormField<Wish>, 3> fields = {
        wish_field(0, Wish::Second, Wish::Second),
        wish_field(1, Wish::Third, Wish::Third),
        wish_field(2, std::nullopt, Wish::First),
    };
    // All three labels and wishes are drawn before editing starts, so the later ones are visible
    // while the first is edited.
    for (const FormField<Wish>& field : fields) {
        draw_label(screen, field.place, app.attr(ColourGroup::Work));
        screen.put(kWishRow, field.place.column, field.start(), app.attr(ColourGroup::Input));
    }
    FormSteps<Wish> steps{
        .edit = [&](Wish wish, const Text& start,
                    const FieldPlace& place) { return edit_wish(app, wish, start, place); },
        .colours = app.colours[ColourGroup::Input],
        .arrows = false,
    };
    if (run_form<Wish>(fields, steps)) {
        // Has to be read before set_wishes changes the record.
        bool had_wishes = student.has_wishes();
        student.set_wishes(wishes[0], wishes[1], wishes[2]);
        // Counts students with wishes, not wishes: a first entry raises the counter by 1, while
        // changing 3, 7, 12 to 3, 8, 12 leaves it.
        if (!had_wishes) {
            ++app.counters.wishes;
            write_counter(app, context.counters, Counter::Wishes);
            show_counters(app);
        }
        // The record follows the counter and shares its commit.
        context.students.write(number, student.bytes());
        commit_step(app, context.change, Place::CommitWishes, "Wünsche eingegeben: "_cp + student.named());
    }
    // Cleared on both ways out, so the next student starts on empty rows.
    blank_span(app, 12, 2, 78);
    blank_span(app, kWishRow, 2, 78);
}
