/*
 * Drives a form of three fields whose values live in the caller's StudentValues. A record is
 * turned into editable texts, the fields write accepted input straight into them, and record()
 * builds the stored form again. run_form moves between the fields by the enter, up and down
 * targets given here, while the lambdas in student_form supply the editing, the check for gaps and
 * the final write. Writing happens in one place, the finish step, and committing is left to the
 * caller.
 */
#include "students/student_form.h"

#include <array>
#include <optional>

#include "shell/data_steps.h"
#include "shell/input.h"
#include "shell/status_screen.h"
#include "text/cp437.h"
#include "ui/form_driver.h"
#include "ui/message_box.h"

namespace {

// The form's fields always edit black on brown, whatever the colour scheme.
constexpr ColourPair kFormColours{0, 6};

const FormPlace kSurname{.row = 12, .column = 16, .width = StudentRecord::kSurname, .label = "Name:"_cp};
const FormPlace kFirstName{.row = 14, .column = 19, .width = StudentRecord::kFirstName, .label = "Vorname:"_cp};
const FormPlace kClassLabel{.row = 17, .column = 23, .width = StudentRecord::kClass, .label = "Klasse/Kurs:"_cp};

void show_value(Selvatrix& app, int row, int column, int width, const Text& value) {
    // Blanks up to the full width overwrite a longer earlier value: Meier in 30 cells is followed
    // by 25 blanks.
    app.machine.screen.put(row, column, pad_right(value, static_cast<std::size_t>(width)), app.value_attr());
}
void show_value(Selvatrix& app, const FormPlace& spot, const Text& value) {
    show_value(app, spot.row, spot.column, spot.width, value);
}

void refuse_class_label(Selvatrix& app) {
    show_box(app.machine, {.top = 18,
                           .left = 5,
                           .rows = 4,
                           .columns = 71,
                           .colours = app.colours[ColourGroup::Error],
                           .title = " Problem "_cp,
                           .lines = {{1, "Klassen-/Kursbezeichnungen müssen die Klassenstufe erkennen lassen."_cp},
                                     {2, "Bitte wählen Sie eine andere Bezeichnung, z.B. »7c« oder »MSS 11«."_cp}},
                           .bottom_title = " Irgendeine Taste "_cp,
                           .frame = Frame::Single});
}

enum class Field { Surname, FirstName, ClassLabel };

// Only a text left with Enter or an arrow becomes the value, and shows at
// once: Esc and F1 keep the value as it was.
std::function<bool(const FieldResult&)> takes(Selvatrix& app, const FormPlace& spot, Text& value) {
    // Holds references, so the place and the value must outlive the form; the places are constants
    // here and the values belong to the caller of student_form.
    return [&app, &spot, &value](const FieldResult& result) {
        value = result.text;
        show_value(app, spot, value);
        return true;
    };
}

// A class label must show its grade; a refused one stays as typed, to be
// corrected.
bool takes_class_label(Selvatrix& app, Text& value, const FieldResult& result) {
    // Taken before the check, so a refused label is already in the value and the field can start
    // with it again.
    takes(app, kClassLabel, value)(result);
    if (!class_label_accepted(value)) {
        refuse_class_label(app);
        return false;
    }
    value = trim_left(value);
    return true;
}

// Enter in the class label finishes the form.
std::array<FormField<Field>, 3> student_fields(Selvatrix& app, StudentValues& values) {
    // Up and Down run in a circle: Up from the surname leads to the class label, and Down from
    // there back to the surname. Each start reads the value when called, so it gives the latest
    // text.
    return {{
        {.place = kSurname,
         .start = [&values] { return values.surname; },
         .accept = takes(app, kSurname, values.surname),
         .enter = Field::FirstName,
         .down = Field::FirstName,
         .up = Field::ClassLabel},
        {.place = kFirstName,
         .start = [&values] { return values.first_name; },
         .accept = takes(app, kFirstName, values.first_name),
         .enter = Field::ClassLabel,
         .down = Field::ClassLabel,
         .up = Field::Surname},
        {.place = kClassLabel,
         .start = [&values] { return values.class_label; },
         .accept = [&app,
                    &values](const FieldResult& result) { return takes_class_label(app, values.class_label, result); },
         .enter = std::nullopt,
         .down = Field::Surname,
         .up = Field::FirstName},
    }};
}

FieldResult edit_student_field(Selvatrix& app, Field field, const Text& start, const FieldPlace& place) {
    // The hint belongs to the surname alone, as Esc there gives up the whole form.
    if (field == Field::Surname) show_command_hint(app, 21, 26, "Mit »ESC« Editieren abbrechen."_cp);
    FieldResult result = edit_field(app, start, place);
    // These exits do not change the value, so the screen is set back to the text the field began
    // with.
    if (result.exit == FieldExit::Esc || result.exit == FieldExit::Help)
        show_value(app, place.row, place.column, place.width, start);
    if (field == Field::Surname) blank_span(app, 21, 10, 60);
    return result;
}

// Checks in form order: with surname and class label filled but no first name, it gives FirstName.
std::optional<Field> first_unfilled(const StudentValues& values) {
    if (values.surname.empty()) return Field::Surname;
    if (values.first_name.empty()) return Field::FirstName;
    if (values.class_label.empty()) return Field::ClassLabel;
    return std::nullopt;
}

}  // namespace

StudentValues StudentValues::of(const StudentRecord& record) {
    return {.surname = trim_right(record.surname),
            .first_name = trim_right(record.first_name),
            .class_label = record.class_label(),
            .wishes = record.wishes,
            .allocated = record.allocated};
}

StudentRecord StudentValues::record() const {
    StudentRecord r;
    r.set_surname(surname);
    r.set_first_name(first_name);
    r.set_class_label(class_label);
    r.wishes = pad_right(wishes, StudentRecord::kWishes);
    // Cut to the field width first; otherwise the subtraction in the next line would wrap around
    // for a longer text and ask for a huge number of blanks.
    Text right(allocated.substr(0, std::min<std::size_t>(allocated.size(), StudentRecord::kAllocated)));
    // Right-aligned: a text two characters short gets two blanks in front.
    r.allocated = Text(StudentRecord::kAllocated - right.size(), ' ') + right;
    return r;
}

void draw_form_labels(Selvatrix& app) {
    draw_labels(app.machine.screen, std::array{kSurname, kFirstName, kClassLabel}, app.attr(ColourGroup::Work));
}

void show_form_values(Selvatrix& app, const StudentValues& values) {
    show_value(app, kSurname, values.surname);
    show_value(app, kFirstName, values.first_name);
    show_value(app, kClassLabel, values.class_label);
}

void blank_form_values(Selvatrix& app) {
    for (const FormPlace& spot : {kSurname, kFirstName, kClassLabel})
        blank_span(app, spot.row, spot.column, spot.width);
}

// Accepted fields change the caller's values at once, so after false they may hold part of an edit
// that was not stored.
bool student_form(Selvatrix& app, RecordFile& students, long number, StudentValues& values) {
    FormSteps<Field> steps{
        .edit = [&](Field field, const Text& start,
                    const FieldPlace& place) { return edit_student_field(app, field, start, place); },
        .colours = kFormColours,
        .first_unfilled = [&] { return first_unfilled(values); },
        .finish =
            [&] {
                blank_form_values(app);
                // Not yet committed; the callers do that after true, together with the count where
                // a student is new.
                students.write(number, values.record().bytes());
                return true;
            },
    };
    if (run_form<Field>(student_fields(app, values), steps)) return true;
    blank_form_values(app);
    return false;
}
