/*
 * Loops between the wishes menu and one of two ways through the students. Choosing by class walks
 * the whole file and opens the wish form for each student whose class field holds the label;
 * choosing by term asks before each match. Both share the files and the grade table that run_mode
 * prepares for the chosen mode, and leave storing and committing to wish_form. Leaving a mode
 * returns to the menu, and only the menu ends the function.
 */
#include "students/edit_wishes.h"

#include <optional>

#include "data/student_record.h"
#include "shell/data_steps.h"
#include "shell/input.h"
#include "shell/status_screen.h"
#include "students/student_search.h"
#include "students/student_text.h"
#include "students/wish_form.h"
#include "text/cp437.h"
#include "ui/geometry.h"
#include "ui/message_box.h"
#include "ui/pull_down.h"

namespace {

enum class Mode { ByClass, BySearchTerm };

// The way of finding the students; nothing for Zurück and Esc.
std::optional<Mode> wishes_menu(Selvatrix& app) {
    PullDown<std::optional<Mode>> menu{
        {.title = " WÜNSCHE EDITIEREN "_cp, .top = 9, .left = 24, .colours = app.colours[ColourGroup::Menu]},
        {{"   Eingabe nach ~K~lasse/Kurs  "_cp, Mode::ByClass},
         {"   Eingabe über ~S~uchbegriff  "_cp, Mode::BySearchTerm},
         {" ~Z~urück ins Schülerdatenmenü "_cp, std::nullopt}}};
    // The result is an optional around an optional, the inner one empty for Zurück; value_or folds
    // both into one empty result.
    return choose(app.machine, menu).value_or(std::nullopt);
}

// Asks for a text in a field of the width at row 9, any text; nothing for
// Esc. F1 selects by its marker.
std::optional<Text> ask_selection(Selvatrix& app, const Text& label, int width, int blank_from, int blank_count) {
    return ask_until_valid(
        app,
        {.field = {.row = 9, .column = 23, .width = width, .colours = app.colours[ColourGroup::Input]},
         .label = label,
         .hint = kEscToCancel,
         .hint_from = blank_from,
         .hint_count = blank_count},
        [](const FieldResult&) { return true; });
}

bool ask_another(Selvatrix& app, const Box& box) {
    // Only n or N declines; another key, even Esc or an extended one, counts as yes.
    return key_letter(show_box(app.machine, box)) != 'N';
}

void by_class(Selvatrix& app, WishContext context) {
    for (;;) {
        // An empty label is accepted too and, being part of every text, selects all students.
        std::optional<Text> label = ask_selection(app, "Klasse/Kurs:"_cp, StudentRecord::kClass, 2, 78);
        if (!label) return;
        app.machine.screen.put(9, 23, pad_right(*label, StudentRecord::kClass), app.value_attr());
        // A label matches anywhere in the class field, so 7 takes in 7a and 7b alike. The loop
        // number goes along because wish_form writes back to that record.
        for (long number = 1; number <= app.counters.students; ++number)
            if (StudentRecord student = read_student(app, context.students, number);
                student.class_field.find(*label) != Text::npos)
                wish_form(app, context, number, student);
        blank_span(app, 12, 2, 78);
        blank_span(app, 15, 2, 78);
        // Comes after each full pass, even when students were found, so the way out is a no here
        // or Esc at the label.
        if (!ask_another(app, {.top = 14,
                               .left = 7,
                               .rows = 4,
                               .columns = 67,
                               .colours = app.colours[ColourGroup::Hint],
                               .lines = {{1, "Es sind keine (weiteren) Schüler dieser Klasse gefunden worden."_cp},
                                         {2, "Wollen Sie eine andere Klasse bearbeiten j/n?"_cp}}}))
            return;
    }
}

// Shows the student found and asks whether to work on it.
bool ask_work_on(Selvatrix& app, const StudentRecord& student) {
    Text line = student_line(student);
    // The box fits the line plus 4 columns: Meier gives 5 + 2 + 15 + 1 + 6 = 29 characters and a
    // width of 33.
    int length = static_cast<int>(line.size());
    return ask_j_or_n(app.machine, {.top = 14,
                                    .left = rounded_centre_column(76, length),
                                    .rows = 4,
                                    .columns = length + 4,
                                    .colours = app.colours[ColourGroup::Hint],
                                    .lines = {{1, line}, {2, "Bearbeiten j/n?"_cp}}});
}

void by_search_term(Selvatrix& app, WishContext context) {
    constexpr int kTermWidth = 30;
    for (;;) {
        std::optional<Text> term = ask_selection(app, "Suchbegriff:"_cp, kTermWidth, 10, 60);
        if (!term) {
            blank_span(app, 9, 23, kTermWidth);
            return;
        }
        // Both texts fill the 30 cells, so the fixed one ends in 4 blanks.
        Text shown = term->empty() ? "Alle eingegebenen Schüler.    "_cp : pad_right(*term, kTermWidth);
        app.machine.screen.put(9, 23, shown, app.value_attr());
        long number = 1;
        // An empty term is found in each record, so this loop then offers the whole file.
        while (std::optional<FoundStudent> found = find_student(app, context.students, *term, number)) {
            if (ask_work_on(app, found->record)) wish_form(app, context, found->number, found->record);
            // Goes past the match whether or not it was worked on; staying there would find the
            // same student again.
            number = found->number + 1;
        }
        // After a pass over all students no other term is asked for; the user goes back to the
        // menu.
        if (term->empty()) {
            show_box(app.machine, {.top = 12,
                                   .left = 17,
                                   .rows = 5,
                                   .columns = 48,
                                   .colours = app.colours[ColourGroup::Hint],
                                   .lines = {{2, "Sie haben alle Schülerdatensätze bearbeitet."_cp}},
                                   .bottom_title = kAnyKeyHint});
            return;
        }
        if (!ask_another(app, {.top = 15,
                               .left = 6,
                               .rows = 4,
                               .columns = 70,
                               .colours = app.colours[ColourGroup::Hint],
                               .lines = {{1, "Das Suchargument trifft auf keine (weiteren) Schülerdatensätze zu."_cp},
                                         {2, "Wollen Sie einen anderen Suchbegriff bearbeiten j/n?"_cp}}}))
            return;
    }
}

void run_mode(Selvatrix& app, Mode mode) {
    show_screen_title(app, "WÜNSCHE EDITIEREN"_cp);
    DataChange change = open_change(app);
    RecordFile counter_file = open_counter_file(app, change);
    RecordFile projects = open_project_file(app, change);
    RecordFile students = open_student_file(app, change);
    // Read once per mode and kept in memory, so checking a wish needs no project record.
    GradeTable grades = read_grade_table(app, projects);
    WishContext context{change, counter_file, students, grades};
    if (mode == Mode::ByClass)
        by_class(app, context);
    else
        by_search_term(app, context);
}

}  // namespace

void edit_wishes(Selvatrix& app) {
    for (;;) {
        std::optional<Mode> mode = wishes_menu(app);
        if (!mode) return;
        run_mode(app, *mode);
        clear_for_function(app);
    }
}
