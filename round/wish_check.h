#pragma once
// Which wishes a student may send: three projects the round offers him, by
// the wish form's grade rule (his grade within the project's grades, no
// confirmation online), not closed (maximum 0), not reserved, and three
// different ones unless the round was opened with --same-allowed.
//
// The web server calls may_choose for the cards and selects, check_wishes
// before it records a wish, and wish_problem_text for the refusal.
#include <string>

#include "round/snapshot.h"

enum class WishProblem { None, Missing, OutOfRange, Closed, Reserved, WrongGrade, Twice };

struct WishCheck {
    WishProblem problem = WishProblem::None;
    int choice = 0;  // the wish (1 to 3) it concerns; 0 for none
    bool ok() const { return problem == WishProblem::None; }
};

bool may_choose(const RoundStudent& student, const RoundProject& project);
WishCheck check_wishes(const Snapshot& snapshot, const RoundStudent& student, const Wishes& wishes);
// What the student is told, in German (UTF-8).
std::string wish_problem_text(const WishCheck& check);
