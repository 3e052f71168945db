/*
 * Fills in one project's six fields and stores them. `project_form` keeps a `ProjectValues`, and
 * the fields built over it read and write it through references: an accepted entry lands there
 * first, then on the screen. Nothing reaches the files until `finish`, which releases students if
 * the maximum has fallen below their number, writes the record, raises the count for a new project
 * and commits it all together. Drawing and clearing use the same table of places as the form, so
 * they stay aligned.
 */
#include "projects/project_form.h"

#include <array>
#include <limits>
#include <optional>

#include "data/number_field.h"
#include "shell/data_steps.h"
#include "shell/input.h"
#include "shell/status_screen.h"
#include "text/cp437.h"
#include "ui/form_driver.h"
#include "ui/message_box.h"

namespace {

// The enumerators serve as indexes into `kPlaces`, so both orders have to change together.
enum class Field { Topic, Leader, LowestGrade, HighestGrade, Minimum, Maximum };

// The fields in Field's order. A grade or participants row has one label
// around both of its fields.
const std::array<FormPlace, 6> kPlaces = {{
    {.row = 11, .column = 17, .width = 50, .label = "Thema:"_cp},
    {.row = 13, .column = 25, .width = 40, .label = "Projektleiter:"_cp},
    {.row = 15, .column = 28, .width = 2, .label = "Für Klassenstufen    bis   ."_cp},
    {.row = 15, .column = 35, .width = 2},
    {.row = 17, .column = 40, .width = 3, .label = "Anzahl der Teilnehmer:    min        max"_cp},
    {.row = 17, .column = 51, .width = 3},
}};

const FormPlace& place_of(Field field) {
    return kPlaces[static_cast<std::size_t>(field)];
}

// The project as the form holds it: the values last accepted.
struct ProjectValues {
    Text topic, leader;
    // Zero means not yet filled in, except in `maximum`, where it is a valid entry that closes the
    // project to students.
    int lowest_grade = 0, highest_grade = 0, minimum = 0, maximum = 0;
    // Not editable in the form; carried along as text so that rewriting the record keeps it.
    Text allocated = ProjectRecord::no_allocated_count();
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

// A text field takes any text but an empty one.
std::function<bool(const FieldResult&)> takes_text(Text& value) {
    return [&value](const FieldResult& result) {
        if (result.text.empty()) return false;
        value = result.text;
        return true;
    };
}

// A number field takes a number from lowest() to highest(); an empty one
// only with Enter, where it reads as 0 and is refused unless 0 fits.
std::function<bool(const FieldResult&)> takes_number(int& value, std::function<long()> lowest,
                                                     std::function<long()> highest) {
    // The limits are called at each check, not once, because the highest grade is bounded by the
    // lowest grade accepted before it: after a 7, a 6 is refused.
    return [&value, lowest, highest](const FieldResult& result) {
        if (result.text.empty() && result.exit != FieldExit::Enter) return false;
        long typed = numeric_value(result.text);
        if (typed < lowest() || typed > highest()) return false;
        value = static_cast<int>(typed);
        return true;
    };
}

// A negative maximum would ask to release the students of a project that has none.
std::function<bool(const FieldResult&)> takes_maximum(int& value) {
    return [&value](const FieldResult& result) {
        // Zero has to pass although the minimum is at least 1, because it is how a project is
        // closed to students.
        long typed = numeric_value(result.text);
        if (typed < 0) return false;
        value = static_cast<int>(typed);
        return true;
    };
}

// The six fields over the values. Numbers start as their digits,
// left-aligned, so a new project shows "0". Enter in the maximum finishes.
std::array<FormField<Field>, 6> project_fields(const Selvatrix& app, ProjectValues& v) {
    // `start` looks the value up on each call, so a field entered again begins with what was last
    // accepted.
    auto text = [](const Text& value) { return [&value] { return value; }; };
    auto number = [](const int& value, int width) { return [&value, width] { return left_number(value, width); }; };
    auto fixed = [](long limit) { return [limit] { return limit; }; };
    auto none = [] { return std::numeric_limits<long>::max(); };
    // Enter visits the six fields one by one; up and down go by rows. Down from the lowest grade
    // skips the highest grade and leads to the minimum, down from the highest grade leads to the
    // maximum.
    return {{
        {.place = place_of(Field::Topic),
         .start = text(v.topic),
         .accept = takes_text(v.topic),
         .enter = Field::Leader,
         .down = Field::Leader,
         .up = Field::Maximum},
        {.place = place_of(Field::Leader),
         .start = text(v.leader),
         .accept = takes_text(v.leader),
         .enter = Field::LowestGrade,
         .down = Field::LowestGrade,
         .up = Field::Topic},
        {.place = place_of(Field::LowestGrade),
         .start = number(v.lowest_grade, 2),
         .accept = takes_number(
             v.lowest_grade, [&app] { return app.lowest_grade; }, [&app] { return app.highest_grade; }),
         .enter = Field::HighestGrade,
         .down = Field::Minimum,
         .up = Field::Leader},
        {.place = place_of(Field::HighestGrade),
         .start = number(v.highest_grade, 2),
         .accept = takes_number(
             v.highest_grade, [&v] { return v.lowest_grade; }, [&app] { return app.highest_grade; }),
         .enter = Field::Minimum,
         .down = Field::Maximum,
         .up = Field::Leader},
        {.place = place_of(Field::Minimum),
         .start = number(v.minimum, 3),
         .accept = takes_number(v.minimum, fixed(1), none),
         .enter = Field::Maximum,
         .down = Field::Topic,
         .up = Field::LowestGrade},
        {.place = place_of(Field::Maximum),
         .start = number(v.maximum, 3),
         .accept = takes_maximum(v.maximum),
         .enter = std::nullopt,
         .down = Field::Topic,
         .up = Field::HighestGrade},
    }};
}

FieldResult edit_value(Selvatrix& app, Field field, const Text& start, const FieldPlace& place) {
    bool topic = field == Field::Topic;
    // The hint shows only here because Esc leaves the form from the topic field.
    if (topic) show_command_hint(app, 21, 28, "Zum Abbruch »ESC« drücken!"_cp);
    FieldResult result = edit_field(app, start, place);
    if (topic) blank_span(app, 21, 10, 70);
    return result;
}

// A taken value shows in the field's place.
void show_value(Selvatrix& app, const FormField<Field>& field) {
    const FormPlace& place = field.place;
    // Padding to the field's width wipes the rest of a longer earlier entry: "Chor" as the topic
    // is followed by 46 blanks.
    app.machine.screen.put(place.row, place.column, pad_right(field.start(), static_cast<std::size_t>(place.width)),
                           app.value_attr());
}

// Up from the topic reaches the maximum past fields nobody filled in; the
// form must not be finished before they are.
std::optional<Field> first_unfilled(const ProjectValues& values) {
    // Checked in the order of the form, so the user is led to the topmost gap. The maximum is not
    // checked because 0 is a valid entry there.
    if (values.topic.empty()) return Field::Topic;
    if (values.leader.empty()) return Field::Leader;
    if (values.lowest_grade == 0) return Field::LowestGrade;
    if (values.highest_grade == 0) return Field::HighestGrade;
    if (values.minimum == 0) return Field::Minimum;
    return std::nullopt;
}

bool confirm_release(Selvatrix& app) {
    return ask_yes(app.machine, {.top = 15,
                                 .left = 10,
                                 .rows = 7,
                                 .columns = 61,
                                 .colours = app.colours[ColourGroup::Hint],
                                 .title = " Kontrollabfrage "_cp,
                                 .lines = {{1, "Die neu eingegebene maximale Teilnehmerzahl ist geringer "_cp},
                                           {2, "als die Zahl der derzeit diesem Projekt zugeteilten Schü-"_cp},
                                           {3, "ler. ALLE Betroffenen müssen daher in die Restverteilung "_cp},
                                           {4, "übernommen werden."_cp, 2},
                                           {5, "Wollen Sie das (j/n)?"_cp}}});
}

// Every student of the project loses the allocation, not only the surplus ones.
void release_students(Selvatrix& app, ProjectFiles& files, int number) {
    // Record numbers start at 1. The loop goes through all students, as the project record gives
    // only a count of those allocated to it.
    for (long s = 1; s <= app.counters.students; ++s) {
        StudentRecord student = StudentRecord::parse(read_record(app, files.students, s, Place::ReleaseReadStudent));
        if (student.allocated_project() != number) continue;
        student.set_allocated_project(0);
        files.students.write(s, student.bytes());
        --app.counters.allocated;
    }
    // Written once after the loop; the commit is left to `finish`, so that the released students
    // and the project's new limits take effect together.
    write_counter(app, files.counters, Counter::Allocated);
    show_counters(app);
}

void write_values(ProjectFiles& files, int number, const ProjectValues& values) {
    // Built from scratch, not from the stored record: whatever should survive a change has to be
    // in `ProjectValues`.
    ProjectRecord record;
    record.set_topic(values.topic);
    record.set_leader(values.leader);
    record.limits =
        ProjectRecord::limits_text(values.lowest_grade, values.highest_grade, values.minimum, values.maximum);
    record.allocated = values.allocated;
    files.projects.write(number, record.bytes());
}

// False when the user keeps the allocated students: the maximum is edited again.
bool finish(Selvatrix& app, ProjectFiles& files, int number, ProjectValues& values) {
    // With 20 allocated and a new maximum of 15 the question comes up; with a maximum of 20 it
    // does not. After a yes all 20 are released, so the count kept in the record starts over too.
    if (numeric_value(values.allocated) > values.maximum) {
        if (!confirm_release(app)) return false;
        release_students(app, files, number);
        values.allocated = ProjectRecord::no_allocated_count();
    }
    write_values(files, number, values);
    // Decided before the count goes up; afterwards the same comparison would fail for the new
    // project.
    bool added = number == app.counters.projects + 1;
    if (added) {
        ++app.counters.projects;
        write_counter(app, files.counters, Counter::Projects);
    }
    // The project, its count and the students it lets go are one step.
    commit_step(app, files.change, Place::CommitProject,
                (added ? "Projekt eingegeben: "_cp : "Projekt geändert: "_cp) + trim_right(values.topic));
    if (added) show_counters(app);
    return true;
}

}  // namespace

void draw_project_form_labels(Selvatrix& app) {
    draw_labels(app.machine.screen, kPlaces, app.attr(ColourGroup::Work));
}

void clear_project_form_values(Selvatrix& app) {
    // Only the value columns are blanked, such as 28 to 29 and 35 to 36 in the grade row, so the
    // label text between them stays.
    for (const FormPlace& place : kPlaces) blank_span(app, place.row, place.column, place.width);
}

// The record's own fields: texts as stored, numbers right-aligned.
void show_project_values(Selvatrix& app, const ProjectFiles& files, int number) {
    ProjectRecord record = read_project(app, files.projects, number);
    // Same order as `kPlaces`, because the loop below pairs the two by index.
    const std::array<Text, 6> shown = {record.topic,
                                       record.leader,
                                       number_field(record.lowest_grade(), 2),
                                       number_field(record.highest_grade(), 2),
                                       number_field(record.minimum(), 3),
                                       number_field(record.maximum(), 3)};
    for (std::size_t i = 0; i < kPlaces.size(); ++i)
        app.machine.screen.put(kPlaces[i].row, kPlaces[i].column, shown[i], app.value_attr());
}

bool project_form(Selvatrix& app, ProjectFiles& files, int number) {
    ProjectValues values;
    // With 12 projects, number 12 starts from its record and number 13 from the defaults; `finish`
    // makes the same distinction when it counts.
    if (number <= app.counters.projects) values = stored_values(read_project(app, files.projects, number));
    std::array<FormField<Field>, 6> fields = project_fields(app, values);
    // Each check is wrapped so that a taken value is shown at once. `take` keeps a copy of the old
    // function, since the wrapper replaces it and would otherwise call itself; `field` refers into
    // `fields`, which stays in place until the form ends.
    for (FormField<Field>& field : fields)
        field.accept = [&app, &field, take = field.accept](const FieldResult& result) {
            if (!take(result)) return false;
            // Has to follow `take`: it displays what `start` returns, which is the value just
            // stored.
            show_value(app, field);
            return true;
        };
    FormSteps<Field> steps{
        .edit = [&](Field field, const Text& start,
                    const FieldPlace& place) { return edit_value(app, field, start, place); },
        .colours = app.colours[ColourGroup::Input],
        .first_unfilled = [&] { return first_unfilled(values); },
        .finish = [&] { return finish(app, files, number, values); },
    };
    return run_form<Field>(fields, steps);
}
