#pragma once
// What an import mends or tells in the cells of a student, before it checks
// them by the rules of the forms.
#include <optional>
#include <string>

#include "tool/import/import_table.h"

// The school's own number of a student: "Schüler-Nr.", "Schülernummer",
// "Schüler-ID" or "ID"; not "Nr", the record number of the tool's exports.
ColumnSpec student_number_column();

// A class label whose grade has leading zeros ("05b", as administration
// exports write it) is the label without them ("5b").
Text without_leading_zeros(const Text& label);

// Mends the class label of the cell and notes the change for the report.
void mend_class_label(InputRow& row, std::size_t column, const std::string& file_name);

// For a name with a "?", which is what a spreadsheet leaves where its code
// page lacked a letter: the line telling it; none for a name without one.
std::optional<std::string> question_mark_warning(const Text& name, long line, const std::string& file_name);
