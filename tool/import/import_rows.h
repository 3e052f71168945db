#pragma once
// "import students FILE" and "import projects FILE": rows of a CSV file or a workbook
// checked by the rules of the forms and appended to the data directory.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "files/clock.h"
#include "tool/school/school.h"
#include "tool/school/text_encoding.h"

struct ImportOptions {
    std::filesystem::path file;
    std::optional<Encoding> encoding;  // of a CSV file; none: detected
    std::optional<std::string> sheet;  // of a workbook; none: the first
    bool skip_bad = false;             // append the good rows even when some are refused
    bool accept_grades = false;        // a wish outside its project's grades, as confirmed in the wish form
    bool strict = false;               // a name with a "?" refuses its row instead of being told
    bool replace = false;              // import wishes: wishes a student has already are replaced
    DateTime at;                       // when the import runs, for its step in the history
};

// Both return the exit code: 0 when the rows were appended, 1 when the file
// was refused and nothing was written.
int import_students(Drives& drives, const School& school, const ImportOptions& options, std::ostream& out,
                    std::ostream& err);
int import_projects(Drives& drives, const School& school, const ImportOptions& options, std::ostream& out,
                    std::ostream& err);
