#pragma once
// The three-field student form shared by entering and editing students.
#include <string>

#include "data/class_label.h"
#include "data/student_record.h"
#include "shell/selvatrix.h"

// The five values the form holds for one student.
struct StudentValues {
    Text surname;                                           // without trailing blanks
    Text first_name;                                        // without trailing blanks
    Text class_label;                                       // without leading blanks
    Text wishes = Text(StudentRecord::kWishes, ' ');        // carried through unchanged
    Text allocated = Text(StudentRecord::kAllocated, ' ');  // carried through unchanged

    static StudentValues of(const StudentRecord& record);
    StudentRecord record() const;
};

// "Name:", "Vorname:" and "Klasse/Kurs:" in front of the fields.
void draw_form_labels(Selvatrix& app);
// The three values in bright white in their places.
void show_form_values(Selvatrix& app, const StudentValues& values);
void blank_form_values(Selvatrix& app);

// Edits the student until it is complete and writes it at `number`; returns
// false, with nothing written, when the user leaves with Esc in the surname.
bool student_form(Selvatrix& app, RecordFile& students, long number, StudentValues& values);
