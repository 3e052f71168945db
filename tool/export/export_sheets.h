#pragma once
// The tables "export" writes: students, projects and the allocation, one row
// per record in record order, with column names the import reads back.
#include "tool/school/school.h"
#include "tool/school/sheet.h"

Sheet students_sheet(const School& school);
Sheet projects_sheet(const School& school);
// Each student's project and the rank of the wish it met: 1, 2, 3, or
// "keiner" for a project that is none of his wishes.
Sheet allocation_sheet(const School& school);

// Text of a record field for a spreadsheet: trimmed, in UTF-8.
std::string cell_of(const Text& field);
