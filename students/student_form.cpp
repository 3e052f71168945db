#include "students/student_form.h"

#include "platform/cp437.h"
#include "shell/data_steps.h"
#include "shell/input.h"
#include "shell/status_screen.h"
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
FieldExit edit_value(Selvatrix& app, const FormField& field, Text& value) {
    FieldResult result = edit_field(app, value, FieldPlace{field.row, field.column, field.width, kFormColours, true});
    if (result.exit != FieldExit::Esc && result.exit != FieldExit::Help) value = result.text;
    show_value(app, field, value);
    return result.exit;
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

enum class Step { Surname, FirstName, ClassLabel, Finish };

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
    for (const FormField& field : {kSurname, kFirstName, kClassLabel})
        blank_span(app, field.row, field.column, field.width);
}

bool student_form(Selvatrix& app, RecordFile& students, long number, StudentValues& values) {
    Step step = Step::Surname;
    while (step != Step::Finish) {
        switch (step) {
            case Step::Surname: {
                show_command_hint(app, 21, 26, "Mit »ESC« Editieren abbrechen."_cp);
                FieldExit how = edit_value(app, kSurname, values.surname);
                blank_span(app, 21, 10, 60);
                if (how == FieldExit::Esc) {
                    blank_form_values(app);
                    return false;
                }
                if (how == FieldExit::Up) step = Step::ClassLabel;
                if (how == FieldExit::Enter || how == FieldExit::Down) step = Step::FirstName;
                break;
            }
            case Step::FirstName: {
                FieldExit how = edit_value(app, kFirstName, values.first_name);
                if (how == FieldExit::Up) step = Step::Surname;
                if (how == FieldExit::Enter || how == FieldExit::Down) step = Step::ClassLabel;
                break;
            }
            case Step::ClassLabel: {
                FieldExit how = edit_value(app, kClassLabel, values.class_label);
                if (how == FieldExit::Esc || how == FieldExit::Help) break;
                if (!class_label_accepted(values.class_label)) {
                    refuse_class_label(app);
                    break;
                }
                values.class_label = trim_left(values.class_label);
                if (how == FieldExit::Enter) step = Step::Finish;
                if (how == FieldExit::Down) step = Step::Surname;
                if (how == FieldExit::Up) step = Step::FirstName;
                break;
            }
            case Step::Finish:
                break;
        }
        if (step == Step::Finish) {
            if (values.surname.empty())
                step = Step::Surname;
            else if (values.first_name.empty())
                step = Step::FirstName;
            else if (values.class_label.empty())
                step = Step::ClassLabel;
        }
    }
    blank_form_values(app);
    write_student(app, students, number, values.record());
    return true;
}
