#pragma once
// The cells of a student in an import: its columns, and what the import
// mends or tells in them before it checks them by the rules of the forms.
#include <optional>
#include <string>

#include "tool/import/import_table.h"

enum StudentColumn { Surname, FirstName, ClassLabel, Wish1, Wish2, Wish3, StudentNumber };

// In that order; the school's own number of a student is read only where a
// header names it: "Schüler-Nr.", "Schülernummer", "Schüler-ID" or "ID", not
// "Nr", the record number of the tool's exports.
const std::vector<ImportColumn>& student_columns();

// A class label whose grade has leading zeros ("05b", as administration
// exports write it) is the label without them ("5b").
Text without_leading_zeros(const Text& label);

// Mends the class label of the cell and notes the change for the report.
void mend_class_label(InputRow& row, std::size_t column, const std::string& file_name);

// For a name with a "?", which is what a spreadsheet leaves where its code
// page lacked a letter: the line telling it; none for a name without one.
std::optional<std::string> question_mark_warning(const Text& name, long line, const std::string& file_name);
