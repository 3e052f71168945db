#pragma once
// The six-field form of one project, shared by entering and changing projects.
#include "files/data_change.h"
#include "shell/selvatrix.h"

// The files the form works on, and their change. The student file need only
// be open when the project can have allocated students (changing an existing
// project).
struct ProjectFiles {
    DataChange& change;
    RecordFile counters;
    RecordFile projects;
    RecordFile students;
};

// The labels of the form in work-area colours.
void draw_project_form_labels(Selvatrix& app);
// Blanks the places where the form shows its values.
void clear_project_form_values(Selvatrix& app);
// Shows a stored project in the form's places, numbers right-aligned.
void show_project_values(Selvatrix& app, const ProjectFiles& files, int number);

// Edits project `number`: an existing one starts from its record, a new one
// (project count + 1) from empty values. True when the project was written,
// false when the form was left with Esc in the topic field.
bool project_form(Selvatrix& app, ProjectFiles& files, int number);
