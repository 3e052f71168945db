/*
 * Scans the records upward from a given number as far as the current student count and stops at
 * the first match.
 */
#include "students/student_search.h"

#include "shell/data_steps.h"
#include "students/student_text.h"

std::optional<FoundStudent> find_student(Selvatrix& app, const RecordView& students, const Text& term, long from,
                                         Place place) {
    for (long number = from; number <= app.counters.students; ++number) {
        StudentRecord student = StudentRecord::parse(read_record(app, students, number, place));
        // Joined into one text, the fields need a single search; an empty term matches at once.
        if (name_fields(student).find(term) != Text::npos) return FoundStudent{number, student};
    }
    return std::nullopt;
}
