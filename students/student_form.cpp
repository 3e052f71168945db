#include "students/student_form.h"

#include <array>
#include <optional>

#include "platform/cp437.h"
#include "shell/data_steps.h"
#include "shell/input.h"
#include "shell/status_screen.h"
#include "ui/form_driver.h"
#include "ui/message_box.h"

namespace {

// The form's fields always edit black on brown, whatever the colour scheme.
constexpr ColourPair kFormColours{0, 6};

struct FormField {
    int row, column, width;
};
constexpr FormField kSurname{12, 16, StudentRecord::kSurname};
constexpr FormField kFirstName{14, 19, StudentRecord::kFirstName};
constexpr FormField kClassLabel{17, 23, StudentRecord::kClass};

void show_value(Selvatrix& app, const FormField& field, const Text& value) {
    app.machine.screen.put(field.row, field.column, pad_right(value, static_cast<std::size_t>(field.width)),
                           app.value_attr());
}

// Edits one field from its value. Only a text left with Enter or an arrow
// becomes the value: Esc and F1 keep the value as it was.
FieldResult edit_value(Selvatrix& app, const FormField& field, Text& value) {
    FieldResult result = edit_field(app, value, FieldPlace{field.row, field.column, field.width, kFormColours, true});
    if (result.exit != FieldExit::Esc && result.exit != FieldExit::Help) value = result.text;
    show_value(app, field, value);
    return result;
}

void refuse_class_label(Selvatrix& app) {
    show_box(app.machine, {18,
                           5,
                           4,
                           71,
                           app.colours[ColourGroup::Error],
                           " Problem "_cp,
                           {{1, "Klassen-/Kursbezeichnungen müssen die Klassenstufe erkennen lassen."_cp},
                            {2, "Bitte wählen Sie eine andere Bezeichnung, z.B. »7c« oder »MSS 11«."_cp}},
                           " Irgendeine Taste "_cp,
                           Frame::Single});
}

enum class Field { Surname, FirstName, ClassLabel };

constexpr std::array<FormField, 3> kFields = {kSurname, kFirstName, kClassLabel};

// Enter in the class label finishes the form.
constexpr std::array<FieldMoves<Field>, 3> kMoves = {{
    {Field::FirstName, Field::FirstName, Field::ClassLabel},
    {Field::ClassLabel, Field::ClassLabel, Field::Surname},
    {std::nullopt, Field::Surname, Field::FirstName},
}};

Text& value_of(StudentValues& values, Field field) {
    switch (field) {
        case Field::Surname:
            return values.surname;
        case Field::FirstName:
            return values.first_name;
        default:
            return values.class_label;
    }
}

FieldResult edit_student_field(Selvatrix& app, StudentValues& values, Field field) {
    if (field == Field::Surname) show_command_hint(app, 21, 26, "Mit »ESC« Editieren abbrechen."_cp);
    FieldResult result = edit_value(app, kFields[static_cast<std::size_t>(field)], value_of(values, field));
    if (field == Field::Surname) blank_span(app, 21, 10, 60);
    return result;
}

// Names are taken as typed; a class label must show its grade.
bool accept_student_field(Selvatrix& app, StudentValues& values, Field field) {
    if (field != Field::ClassLabel) return true;
    if (!class_label_accepted(values.class_label)) {
        refuse_class_label(app);
        return false;
    }
    values.class_label = trim_left(values.class_label);
    return true;
}

std::optional<Field> first_unfilled(const StudentValues& values) {
    if (values.surname.empty()) return Field::Surname;
    if (values.first_name.empty()) return Field::FirstName;
    if (values.class_label.empty()) return Field::ClassLabel;
    return std::nullopt;
}

}  // namespace

StudentValues StudentValues::of(const StudentRecord& record) {
    return {trim_right(record.surname), trim_right(record.first_name), record.class_label(), record.wishes,
            record.allocated};
}

StudentRecord StudentValues::record() const {
    StudentRecord r;
    r.set_surname(surname);
    r.set_first_name(first_name);
    r.set_class_label(class_label);
    r.wishes = pad_right(wishes, StudentRecord::kWishes);
    Text right(allocated.substr(0, std::min<std::size_t>(allocated.size(), StudentRecord::kAllocated)));
    r.allocated = Text(StudentRecord::kAllocated - right.size(), ' ') + right;
    return r;
}

void draw_form_labels(Selvatrix& app) {
    Screen& screen = app.machine.screen;
    std::uint8_t work = app.attr(ColourGroup::Work);
    screen.put(kSurname.row, 10, "Name:"_cp, work);
    screen.put(kFirstName.row, 10, "Vorname:"_cp, work);
    screen.put(kClassLabel.row, 10, "Klasse/Kurs:"_cp, work);
}

void show_form_values(Selvatrix& app, const StudentValues& values) {
    show_value(app, kSurname, values.surname);
    show_value(app, kFirstName, values.first_name);
    show_value(app, kClassLabel, values.class_label);
}

void blank_form_values(Selvatrix& app) {
    for (const FormField& field : kFields) blank_span(app, field.row, field.column, field.width);
}

bool student_form(Selvatrix& app, RecordFile& students, long number, StudentValues& values) {
    FormSteps<Field> steps{
        [&](Field field) { return edit_student_field(app, values, field); },
        [&](Field field, const FieldResult&) { return accept_student_field(app, values, field); },
        [&] { return first_unfilled(values); },
        [&] {
            blank_form_values(app);
            write_student(app, students, number, values.record());
            return true;
        },
    };
    if (run_form<Field>(kMoves, steps)) return true;
    blank_form_values(app);
    return false;
}
