/*
 * Finds a round's students and projects again in the current data and gives their record numbers,
 * counted from 1, or nothing when the match is missing or ambiguous.
 */
#include "tool/round/round_matching.h"

namespace {

Text identity_of(const StudentRecord& record) {
    return record.surname + record.first_name + record.class_field;
}

}  // namespace

std::optional<int> matched_student(const School& school, const RoundStudent& student) {
    const Text identity = student.identity();
    // The old number is tried first, which also settles namesakes in one class: two records with
    // equal identity are told apart as long as the student still stands at his number.
    if (student.number >= 1 && student.number <= static_cast<int>(school.students.size()) &&
        identity_of(school.students[static_cast<std::size_t>(student.number - 1)]) == identity)
        return student.number;
    std::optional<int> found;
    for (std::size_t s = 0; s < school.students.size(); ++s) {
        if (identity_of(school.students[s]) != identity) continue;
        // A second hit makes the match ambiguous, and no match is better than another student's
        // record.
        if (found) return std::nullopt;
        found = static_cast<int>(s) + 1;
    }
    return found;
}

std::optional<int> matched_project(const School& school, const RoundProject& project) {
    std::optional<int> found;
    for (std::size_t p = 0; p < school.projects.size(); ++p) {
        // The snapshot stores topics already trimmed on the right, so the record's topic must be
        // trimmed the same way to compare equal.
        if (trim_right(school.projects[p].topic) != project.topic) continue;
        if (found) return std::nullopt;
        found = static_cast<int>(p) + 1;
    }
    return found;
}
