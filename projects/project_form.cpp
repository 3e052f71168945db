#include "projects/project_form.h"

#include <array>
#include <limits>
#include <optional>

#include "data/number_field.h"
#include "platform/cp437.h"
#include "shell/data_steps.h"
#include "shell/input.h"
#include "shell/status_screen.h"
#include "ui/form_driver.h"
#include "ui/message_box.h"

namespace {

enum class Field { Topic, Leader, LowestGrade, HighestGrade, Minimum, Maximum };

struct FormPlace {
    int row, column, width;
};

constexpr std::array<FormPlace, 6> kPlaces = {{
    {11, 17, 50},
    {13, 25, 40},
    {15, 28, 2},
    {15, 35, 2},
    {17, 40, 3},
    {17, 51, 3},
}};

// Enter in the maximum field finishes the form.
constexpr std::array<FieldMoves<Field>, 6> kMoves = {{
    {Field::Leader, Field::Leader, Field::Maximum},
    {Field::LowestGrade, Field::LowestGrade, Field::Topic},
    {Field::HighestGrade, Field::Minimum, Field::Leader},
    {Field::Minimum, Field::Maximum, Field::Leader},
    {Field::Maximum, Field::Topic, Field::LowestGrade},
    {std::nullopt, Field::Topic, Field::HighestGrade},
}};

const FormPlace& place_of(Field field) {
    return kPlaces[static_cast<std::size_t>(field)];
}

bool is_text(Field field) {
    return field == Field::Topic || field == Field::Leader;
}

// The project as the form holds it: the values last accepted.
struct ProjectValues {
    Text topic, leader;
    int lowest_grade = 0, highest_grade = 0, minimum = 0, maximum = 0;
    Text allocated = ProjectRecord::no_allocated_count();

    Text& text(Field field) { return field == Field::Topic ? topic : leader; }
    const Text& text(Field field) const { return field == Field::Topic ? topic : leader; }
    int& number(Field field) {
        switch (field) {
            case Field::LowestGrade:
                return lowest_grade;
            case Field::HighestGrade:
                return highest_grade;
            case Field::Minimum:
                return minimum;
            default:
                return maximum;
        }
    }
    int number(Field field) const { return const_cast<ProjectValues&>(*this).number(field); }
};

ProjectValues stored_values(const ProjectRecord& record) {
    ProjectValues values;
    values.topic = trim_right(record.topic);
    values.leader = trim_right(record.leader);
    values.lowest_grade = record.lowest_grade();
    values.highest_grade = record.highest_grade();
    values.minimum = record.minimum();
    values.maximum = record.maximum();
    values.allocated = record.allocated;
    return values;
}

// Numbers start as their digits, left-aligned, so a new project shows "0".
Text start_text(const ProjectValues& values, Field field) {
    if (is_text(field)) return values.text(field);
    return left_number(values.number(field), place_of(field).width);
}

FieldResult edit_value(Selvatrix& app, const ProjectValues& values, Field field) {
    const FormPlace& place = place_of(field);
    bool topic = field == Field::Topic;
    if (topic) show_command_hint(app, 21, 28, "Zum Abbruch »ESC« drücken!"_cp);
    FieldResult result =
        edit_field(app, start_text(values, field),
                   FieldPlace{place.row, place.column, place.width, app.colours[ColourGroup::Input], true});
    if (topic) blank_span(app, 21, 10, 70);
    return result;
}

// Takes the edited text into the field's value when it passes the field's
// check; a refused text leaves the value as it was.
bool take_value(const Selvatrix& app, ProjectValues& values, Field field, FieldExit exit, const Text& text) {
    if (is_text(field)) {
        if (text.empty()) return false;
        values.text(field) = text;
        return true;
    }
    long value = numeric_value(text);
    if (field == Field::Maximum) {
        // A negative maximum would ask to release the students of a project that has none.
        if (value < 0) return false;
        values.maximum = static_cast<int>(value);
        return true;
    }
    if (text.empty() && exit != FieldExit::Enter) return false;
    long lowest = 1, highest = std::numeric_limits<long>::max();  // the minimum
    if (field == Field::LowestGrade) {
        lowest = app.lowest_grade;
        highest = app.highest_grade;
    } else if (field == Field::HighestGrade) {
        lowest = values.lowest_grade;
        highest = app.highest_grade;
    }
    if (value < lowest || value > highest) return false;
    values.number(field) = static_cast<int>(value);
    return true;
}

void show_value(Selvatrix& app, const ProjectValues& values, Field field) {
    const FormPlace& place = place_of(field);
    auto width = static_cast<std::size_t>(place.width);
    Text shown = is_text(field) ? pad_right(values.text(field), width) : left_number(values.number(field), place.width);
    app.machine.screen.put(place.row, place.column, shown, app.value_attr());
}

// Up from the topic reaches the maximum past fields nobody filled in; the
// form must not be finished before they are.
std::optional<Field> first_unfilled(const ProjectValues& values) {
    if (values.topic.empty()) return Field::Topic;
    if (values.leader.empty()) return Field::Leader;
    if (values.lowest_grade == 0) return Field::LowestGrade;
    if (values.highest_grade == 0) return Field::HighestGrade;
    if (values.minimum == 0) return Field::Minimum;
    return std::nullopt;
}

bool confirm_release(Selvatrix& app) {
    return ask_yes(app.machine, {15,
                                 10,
                                 7,
                                 61,
                                 app.colours[ColourGroup::Hint],
                                 " Kontrollabfrage "_cp,
                                 {{1, "Die neu eingegebene maximale Teilnehmerzahl ist geringer "_cp},
                                  {2, "als die Zahl der derzeit diesem Projekt zugeteilten Schü-"_cp},
                                  {3, "ler. ALLE Betroffenen müssen daher in die Restverteilung "_cp},
                                  {4, "übernommen werden."_cp, 2},
                                  {5, "Wollen Sie das (j/n)?"_cp}},
                                 Text()});
}

// Every student of the project loses the allocation, not only the surplus ones.
void release_students(Selvatrix& app, ProjectFiles& files, int number) {
    for (long s = 1; s <= app.counters.students; ++s) {
        StudentRecord student = StudentRecord::parse(read_record(app, files.students, s, Place::ReleaseReadStudent));
        if (student.allocated_project() != number) continue;
        student.set_allocated_project(0);
        write_record(app, files.students, s, student.bytes(), Place::ReleaseWriteStudent);
        --app.counters.allocated;
    }
    write_counter(app, files.counters, Counter::Allocated);
    show_counters(app);
}

void write_values(Selvatrix& app, ProjectFiles& files, int number, const ProjectValues& values) {
    ProjectRecord record;
    record.set_topic(values.topic);
    record.set_leader(values.leader);
    record.limits =
        ProjectRecord::limits_text(values.lowest_grade, values.highest_grade, values.minimum, values.maximum);
    record.allocated = values.allocated;
    write_project(app, files.projects, number, record);
}

// False when the user keeps the allocated students: the maximum is edited again.
bool finish(Selvatrix& app, ProjectFiles& files, int number, ProjectValues& values) {
    if (numeric_value(values.allocated) > values.maximum) {
        if (!confirm_release(app)) return false;
        release_students(app, files, number);
        values.allocated = ProjectRecord::no_allocated_count();
    }
    write_values(app, files, number, values);
    bool added = number == app.counters.projects + 1;
    if (added) {
        ++app.counters.projects;
        write_counter(app, files.counters, Counter::Projects);
    }
    // The project, its count and the students it lets go are one step.
    commit_step(app, Place::CommitProject);
    if (added) show_counters(app);
    return true;
}

}  // namespace

void draw_project_form_labels(Selvatrix& app) {
    Screen& screen = app.machine.screen;
    std::uint8_t work = app.attr(ColourGroup::Work);
    screen.put(11, 10, "Thema:"_cp, work);
    screen.put(13, 10, "Projektleiter:"_cp, work);
    screen.put(15, 10, "Für Klassenstufen    bis   ."_cp, work);
    screen.put(17, 10, "Anzahl der Teilnehmer:    min        max"_cp, work);
}

void clear_project_form_values(Selvatrix& app) {
    for (const FormPlace& place : kPlaces) blank_span(app, place.row, place.column, place.width);
}

void show_project_values(Selvatrix& app, const ProjectFiles& files, int number) {
    ProjectRecord record = read_project(app, files.projects, number);
    auto show = [&](Field field, const Text& text) {
        app.machine.screen.put(place_of(field).row, place_of(field).column, text, app.value_attr());
    };
    show(Field::Topic, record.topic);
    show(Field::Leader, record.leader);
    show(Field::LowestGrade, number_field(record.lowest_grade(), 2));
    show(Field::HighestGrade, number_field(record.highest_grade(), 2));
    show(Field::Minimum, number_field(record.minimum(), 3));
    show(Field::Maximum, number_field(record.maximum(), 3));
}

bool project_form(Selvatrix& app, ProjectFiles& files, int number) {
    ProjectValues values;
    if (number <= app.counters.projects) values = stored_values(read_project(app, files.projects, number));
    FormSteps<Field> steps{
        [&](Field field) { return edit_value(app, values, field); },
        [&](Field field, const FieldResult& result) {
            if (!take_value(app, values, field, result.exit, result.text)) return false;
            show_value(app, values, field);
            return true;
        },
        [&] { return first_unfilled(values); },
        [&] { return finish(app, files, number, values); },
    };
    return run_form<Field>(kMoves, steps);
}
