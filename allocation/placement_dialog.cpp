#include "allocation/placement_dialog.h"

#include <algorithm>
#include <array>

#include "data/number_field.h"
#include "shell/data_steps.h"
#include "shell/input.h"
#include "shell/status_screen.h"
#include "students/student_text.h"
#include "text/cp437.h"
#include "ui/message_box.h"

namespace {

constexpr int kFirstRow = 9, kLastRow = 21;

struct ProjectFigures {
    int allocated = 0, maximum = 0;
};

// A project number outside 1 .. project count reads no record and shows 0.
ProjectFigures read_figures(Selvatrix& app, const RecordView& projects, int project) {
    if (project < 1 || project > app.counters.projects) return {};
    ProjectRecord record = ProjectRecord::parse(read_record(app, projects, project, Place::PlacementReadProject));
    return {record.allocated_count(), record.maximum()};
}

// Three numbers in 3 characters each, four blanks between them.
Text three_values(const std::array<int, 3>& values) {
    return number_field(values[0], 3) + "    "_cp + number_field(values[1], 3) + "    "_cp + number_field(values[2], 3);
}

void show_student(Selvatrix& app, const RecordView& projects, const StudentRecord& student) {
    Screen& screen = app.machine.screen;
    std::uint8_t work = app.attr(ColourGroup::Work);
    std::array<int, 3> wishes{}, allocated{}, maximums{};
    for (std::size_t i = 0; i < 3; ++i) {
        wishes[i] = student.wish(static_cast<int>(i) + 1);
        ProjectFigures figures = read_figures(app, projects, wishes[i]);
        allocated[i] = figures.allocated;
        maximums[i] = figures.maximum;
    }
    screen.put(9, 3, pad_right(student_line(student), 75), app.value_attr());
    screen.put(12, 3, "Wünsche (Projekt-Nummern):"_cp, work);
    screen.put(12, 37, three_values(wishes), work);
    screen.put(14, 3, "Bisherige Besetzung      :"_cp, work);
    screen.put(14, 37, three_values(allocated), work);
    screen.put(16, 3, "Maximale Teilnehmerzahl  :"_cp, work);
    screen.put(16, 37, three_values(maximums), work);
}

bool wished(const StudentRecord& student, int project) {
    return student.wish(1) == project || student.wish(2) == project || student.wish(3) == project;
}

// The warning of one check; true when the user insists with J.
bool insisted(Selvatrix& app, Text warning) {
    return ask_j_or_n(app.machine,
                      {.top = 21,
                       .left = 5,
                       .rows = 4,
                       .columns = 72,
                       .colours = app.colours[ColourGroup::Error],
                       .title = " Problem "_cp,
                       .lines = {{1, std::move(warning)}, {2, "Ist die Eingabe trotzdem korrekt j/n?"_cp}}});
}

std::optional<int> read_accepted_project(Selvatrix& app, const RecordView& projects, const StudentRecord& student) {
    const FieldQuestion question{
        .field = {.row = 19, .column = 40, .width = 3, .colours = app.colours[ColourGroup::Input]},
        .label = "Der/die Schüler(in) wird Projekt Nr.     zugeteilt."_cp,
        .label_column = 3,
        .hint = "»ESC« drücken, um diesen Schüler nicht zuzuteilen."_cp,
        .hint_column = 16,
        .hint_count = 70};
    std::optional<Text> typed = ask_until_valid(app, question, [&](const FieldResult& result) {
        long project = numeric_value(result.text);  // F1 leaves an empty text: 0
        // Below 1 too: "-1" is quickly typed and indexes no project.
        if (project < 1 || project > app.counters.projects) return false;
        int p = static_cast<int>(project);
        ProjectFigures figures = read_figures(app, projects, p);
        if (!wished(student, p) && !insisted(app, "Der/die Schüler(in) hat dieses Projekt nicht gewählt."_cp))
            return false;
        return figures.allocated < figures.maximum ||
               insisted(app, "Dieses Projekt ist bereits durch die maximale Teilnehmerzahl belegt."_cp);
    });
    if (!typed) return std::nullopt;
    return static_cast<int>(numeric_value(*typed));
}

// Adds `change` to the project's allocated count, read anew from its record;
// the count never goes below 0.
void change_allocated_count(Selvatrix& app, RecordFile& projects, int project, int change) {
    ProjectRecord record = ProjectRecord::parse(read_record(app, projects, project, Place::PlacementReadProject));
    record.set_allocated_count(std::max(record.allocated_count() + change, 0));
    projects.write(project, record.bytes());
}

// One more student placed: the allocated-students counter, at most the
// student count, on the status line and in ANZAHL.DAT.
void count_placed_student(Selvatrix& app, RecordFile& counter_file) {
    app.counters.allocated = std::min(app.counters.allocated + 1, app.counters.students);
    show_counters(app);
    write_counter(app, counter_file, Counter::Allocated);
}

}  // namespace

std::optional<int> placement_dialog(Selvatrix& app, const RecordView& projects, const StudentRecord& student) {
    show_student(app, projects, student);
    std::optional<int> project = read_accepted_project(app, projects, student);
    for (int row = kFirstRow; row <= kLastRow; ++row) blank_span(app, row, 1, 80);
    return project;
}

// Counter, project, student: the status line counts the student the moment he is accepted.
void place_remaining_student(Selvatrix& app, StudentFiles files, long number, StudentRecord student, int project) {
    count_placed_student(app, files.counters);
    change_allocated_count(app, files.projects, project, +1);
    student.set_allocated_project(project);
    files.students.write(number, student.bytes());
}

// New project, student, then counter or old project: he is counted in his new project before the old one lets go.
void move_to_project(Selvatrix& app, StudentFiles files, long number, StudentRecord student, int project) {
    int old_project = student.allocated_project();
    change_allocated_count(app, files.projects, project, +1);
    student.set_allocated_project(project);
    files.students.write(number, student.bytes());
    if (old_project == 0)
        count_placed_student(app, files.counters);
    else if (old_project >= 1 && old_project <= app.counters.projects)  // others name no record
        change_allocated_count(app, files.projects, old_project, -1);
}
