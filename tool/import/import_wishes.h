#pragma once
// "import wishes FILE": the wishes of students already in the student file,
// collected later in a spreadsheet or an online form. Each row names one
// student, by the school's number or by surname, first name and class.
#include <ostream>

#include "tool/import/import_rows.h"

// 0 when the wishes were written, 1 when the file was refused and nothing
// was written.
int import_wishes(Drives& drives, const School& school, const ImportOptions& options, std::ostream& out,
                  std::ostream& err);
