/*
 * Decides whether a student's three wishes can be recorded, and words the refusal if not. The
 * wishes are first tested one by one, and the first failure ends the check with its problem and
 * the number of the wish. Only when all three pass singly are they compared with each other. The
 * rule in may_choose serves both the single test and the count that decides whether a repeated
 * project is tolerated.
 */
#include "round/wish_check.h"

#include <algorithm>

// Both grade bounds are inclusive: a project for grades 5 to 7 admits a student of 5 and one of 7.
// Reserved projects are not recognised here, so a caller has to test for them separately.
bool may_choose(const RoundStudent& student, const RoundProject& project) {
    return project.maximum > 0 && student.grade >= project.lowest_grade && student.grade <= project.highest_grade;
}

namespace {

// The projects the round offers him, reserved ones left out.
int choosable(const Snapshot& snapshot, const RoundStudent& student) {
    return static_cast<int>(
        std::count_if(snapshot.projects.begin(), snapshot.projects.end(), [&](const RoundProject& p) {
            return may_choose(student, p) &&
                   std::find(snapshot.reserved.begin(), snapshot.reserved.end(), p.number) == snapshot.reserved.end();
        }));
}

}  // namespace

WishCheck check_wishes(const Snapshot& snapshot, const RoundStudent& student, const Wishes& wishes) {
    auto listed = [](const std::vector<int>& numbers, int number) {
        return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
    };
    for (int choice = 1; choice <= 3; ++choice) {
        int number = wishes[choice];
        if (number == 0) return {WishProblem::Missing, choice};
        if (number < 0 || number > snapshot.project_count) return {WishProblem::OutOfRange, choice};
        // Tested before the maximum, so that a reserved project with maximum 0 is reported as
        // reserved and not as closed.
        if (listed(snapshot.reserved, number)) return {WishProblem::Reserved, choice};
        const RoundProject* project = snapshot.project(number);
        // A number within project_count may still have no project behind it; the null test must
        // come before the maximum is read.
        if (!project || project->maximum == 0) return {WishProblem::Closed, choice};
        if (!may_choose(student, *project)) return {WishProblem::WrongGrade, choice};
    }
    // With fewer than three projects for his grade he could never save three
    // different ones: then a project may come twice, as the wish form allows.
    if (!snapshot.same_allowed && choosable(snapshot, student) >= 3) {
        // The later wish of an equal pair is blamed: 4, 4, 7 gives choice 2, and 4, 7, 4 gives
        // choice 3.
        if (wishes.second == wishes.first) return {WishProblem::Twice, 2};
        if (wishes.third == wishes.first || wishes.third == wishes.second) return {WishProblem::Twice, 3};
    }
    return {};
}

std::string wish_problem_text(const WishCheck& check) {
    std::string which = "Wunsch " + std::to_string(check.choice) + ": ";
    switch (check.problem) {
        case WishProblem::None:
            return {};
        case WishProblem::Missing:
            return which + "Bitte ein Projekt wählen.";
        case WishProblem::OutOfRange:
            return which + "Dieses Projekt gibt es nicht.";
        case WishProblem::Closed:
            return which + "Dieses Projekt nimmt niemanden mehr auf.";
        case WishProblem::Reserved:
            return which + "Dieses Projekt wird nicht online gewählt.";
        case WishProblem::WrongGrade:
            return which + "Dieses Projekt ist nicht für deine Klassenstufe.";
        case WishProblem::Twice:
            return "Bitte drei verschiedene Projekte wählen.";
    }
    return {};
}
