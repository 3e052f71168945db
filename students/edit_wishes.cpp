#include "students/edit_wishes.h"

#include <optional>

#include "data/student_record.h"
#include "platform/cp437.h"
#include "shell/data_steps.h"
#include "shell/input.h"
#include "shell/pull_down.h"
#include "shell/status_screen.h"
#include "students/student_text.h"
#include "students/wish_form.h"
#include "ui/geometry.h"
#include "ui/message_box.h"

namespace {

enum class Mode { ByClass = 1, BySearchTerm = 2 };

MenuChoice wishes_menu(Selvatrix& app) {
    return pull_down(app.machine, PullDown{" WÜNSCHE EDITIEREN "_cp,
                                           "KSZ"_cp,
                                           9,
                                           24,
                                           {"   Eingabe nach Klasse/Kurs  "_cp, "   Eingabe über Suchbegriff  "_cp,
                                            " Zurück ins Schülerdatenmenü "_cp},
                                           app.colours[ColourGroup::Menu],
                                           false});
}

// Asks for a text in a field of the width at row 9; nothing for Esc.
std::optional<Text> ask_selection(Selvatrix& app, const Text& label, int width, int blank_from, int blank_count) {
    app.machine.screen.put(9, 10, label, app.attr(ColourGroup::Work));
    show_command_hint(app, 21, 28, "Zum Abbruch »ESC« drücken!"_cp);
    FieldResult result = edit_field(app, Text(), FieldPlace{9, 23, width, app.colours[ColourGroup::Input], false});
    blank_span(app, 21, blank_from, blank_count);
    if (result.exit == FieldExit::Esc) return std::nullopt;
    // F1 selects by its marker "■", which no typed text holds.
    if (result.exit == FieldExit::Help) return "■"_cp;
    return result.text;
}

bool ask_another(Selvatrix& app, const Box& box) {
    return key_letter(show_box(app.machine, box)) != 'N';
}

void by_class(Selvatrix& app, WishContext context) {
    for (;;) {
        std::optional<Text> label = ask_selection(app, "Klasse/Kurs:"_cp, StudentRecord::kClass, 2, 78);
        if (!label) return;
        app.machine.screen.put(9, 23, pad_right(*label, StudentRecord::kClass), app.value_attr());
        for (long number = 1; number <= app.counters.students; ++number)
            if (read_student(app, context.students, number).class_field.find(*label) != Text::npos)
                wish_form(app, context, number);
        blank_span(app, 12, 2, 78);
        blank_span(app, 15, 2, 78);
        if (!ask_another(app, {14,
                               7,
                               4,
                               67,
                               app.colours[ColourGroup::Hint],
                               Text(),
                               {{1, "Es sind keine (weiteren) Schüler dieser Klasse gefunden worden."_cp},
                                {2, "Wollen Sie eine andere Klasse bearbeiten j/n?"_cp}},
                               Text()}))
            return;
    }
}

// Shows the student found and asks whether to work on it.
bool ask_work_on(Selvatrix& app, const StudentRecord& student) {
    Text line = student_line(student);
    int length = static_cast<int>(line.size());
    return ask_j_or_n(app.machine, {14,
                                    rounded_centre_column(76, length),
                                    4,
                                    length + 4,
                                    app.colours[ColourGroup::Hint],
                                    Text(),
                                    {{1, line}, {2, "Bearbeiten j/n?"_cp}},
                                    Text()});
}

void by_search_term(Selvatrix& app, WishContext context) {
    constexpr int kTermWidth = 30;
    for (;;) {
        std::optional<Text> term = ask_selection(app, "Suchbegriff:"_cp, kTermWidth, 10, 60);
        if (!term) {
            blank_span(app, 9, 23, kTermWidth);
            return;
        }
        Text shown = term->empty() ? "Alle eingegebenen Schüler.    "_cp : pad_right(*term, kTermWidth);
        app.machine.screen.put(9, 23, shown, app.value_attr());
        for (long number = 1; number <= app.counters.students; ++number) {
            StudentRecord student = read_student(app, context.students, number);
            if (name_fields(student).find(*term) != Text::npos && ask_work_on(app, student))
                wish_form(app, context, number);
        }
        if (term->empty()) {
            show_box(app.machine, {12,
                                   17,
                                   5,
                                   48,
                                   app.colours[ColourGroup::Hint],
                                   Text(),
                                   {{2, "Sie haben alle Schülerdatensätze bearbeitet."_cp}},
                                   kAnyKeyHint});
            return;
        }
        if (!ask_another(app, {15,
                               6,
                               4,
                               70,
                               app.colours[ColourGroup::Hint],
                               Text(),
                               {{1, "Das Suchargument trifft auf keine (weiteren) Schülerdatensätze zu."_cp},
                                {2, "Wollen Sie einen anderen Suchbegriff bearbeiten j/n?"_cp}},
                               Text()}))
            return;
    }
}

void run_mode(Selvatrix& app, Mode mode) {
    show_screen_title(app, "WÜNSCHE EDITIEREN"_cp);
    EntryChange entry(app);
    RecordFile counter_file = open_counter_file(app);
    RecordFile projects = open_project_file(app);
    RecordFile students = open_student_file(app);
    GradeTable grades = read_grade_table(app, projects);
    WishContext context{counter_file, students, grades};
    if (mode == Mode::ByClass)
        by_class(app, context);
    else
        by_search_term(app, context);
}

}  // namespace

void edit_wishes(Selvatrix& app) {
    for (;;) {
        MenuChoice choice = wishes_menu(app);
        if (choice != MenuChoice::chosen(static_cast<int>(Mode::ByClass)) &&
            choice != MenuChoice::chosen(static_cast<int>(Mode::BySearchTerm)))
            return;
        run_mode(app, static_cast<Mode>(choice.entry));
        clear_for_function(app);
    }
}
