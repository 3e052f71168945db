#include "allocation/move_student.h"

#include <optional>

#include "allocation/placement_dialog.h"
#include "data/number_field.h"
#include "platform/cp437.h"
#include "shell/data_steps.h"
#include "shell/input.h"
#include "shell/status_screen.h"
#include "students/student_text.h"
#include "ui/geometry.h"
#include "ui/message_box.h"

namespace {

constexpr int kTermWidth = 30;

// The search text, or nothing after Esc. An empty text is asked again.
std::optional<Text> ask_search_text(Selvatrix& app) {
    for (;;) {
        app.machine.screen.put(10, 10, "Suchbegriff:"_cp, app.attr(ColourGroup::Work));
        show_command_hint(app, 21, 28, "Zum Abbruch »ESC« drücken!"_cp);
        FieldResult result =
            edit_field(app, ""_cp, FieldPlace{10, 23, kTermWidth, app.colours[ColourGroup::Input], false});
        if (result.exit == FieldExit::Esc) return std::nullopt;
        // F1 searches by its marker "■", which no typed text holds.
        Text term = result.exit == FieldExit::Help ? "■"_cp : result.text;
        if (term.empty()) continue;
        blank_span(app, 21, 10, 60);
        app.machine.screen.put(10, 23, pad_right(term, kTermWidth), app.value_attr());
        return term;
    }
}

// Shows a hit; every key but N selects it.
bool selected(Selvatrix& app, const StudentRecord& student) {
    Text line = trim_right(student.surname) + ", "_cp + student.first_name + "   "_cp + student.class_field;
    int length = static_cast<int>(line.size());
    int width = length > 15 ? length + 4 : 19;
    Box box{16,    rounded_centre_column(kColumns, width), 4,    width, app.colours[ColourGroup::Hint],
            ""_cp, {{1, line}, {2, "Bearbeiten j/n?"_cp}}, ""_cp};
    return key_letter(show_box(app.machine, box)) != 'N';
}

void report_no_further_hit(Selvatrix& app) {
    show_box(app.machine, {17,
                           10,
                           4,
                           61,
                           app.colours[ColourGroup::Error],
                           " Problem "_cp,
                           {{1, "Das Suchargument trifft auf keinen (weiteren) Schüler zu."_cp},
                            {2, "Irgendeine Taste drücken."_cp}},
                           ""_cp});
}

void show_old_project(Selvatrix& app, int old_project) {
    blank_span(app, 10, 10, 60);
    Text line = old_project == 0
                    ? "Der/die Schüler(in) war noch keinem Projekt zugeteilt."_cp
                    : "Der/die Schüler(in) war bisher Projekt Nr."_cp + decimal_text(old_project) + " zugeteilt."_cp;
    app.machine.screen.put(10, 3, line, app.attr(ColourGroup::Work));
}

void move(Selvatrix& app, StudentFiles files, long number, StudentRecord student) {
    int old_project = student.allocated_project();
    show_old_project(app, old_project);
    std::optional<int> project = placement_dialog(app, files.projects, student);
    if (!project) return;
    change_allocated_count(app, files.projects, *project, +1, Place::PlacementWriteProject);
    student.set_allocated_project(*project);
    write_record(app, files.students, number, student.bytes(), Place::PlacementWriteStudent);
    if (old_project == 0)
        count_placed_student(app, files.counters);
    else if (old_project >= 1 && old_project <= app.counters.projects)  // others name no record
        change_allocated_count(app, files.projects, old_project, -1, Place::MoveWriteOldProject);
    commit_step(app, Place::CommitMove);
}

// The first student from record order on who matches and is selected, moved.
void search_and_move(Selvatrix& app, StudentFiles files, const Text& term) {
    for (long number = 1; number <= app.counters.students; ++number) {
        StudentRecord student = StudentRecord::parse(read_record(app, files.students, number, Place::MoveReadStudent));
        if (name_fields(student).find(term) == Text::npos || !selected(app, student)) continue;
        move(app, files, number, student);
        return;
    }
    report_no_further_hit(app);
}

}  // namespace

void move_student(Selvatrix& app) {
    show_screen_title(app, "SCHÜLER UMSETZEN"_cp);
    EntryChange entry(app);
    RecordFile counter_file = open_counter_file(app);
    RecordFile projects = open_project_file(app);
    RecordFile students = open_student_file(app);
    while (std::optional<Text> term = ask_search_text(app))
        search_and_move(app, StudentFiles{counter_file, projects, students}, *term);
}
