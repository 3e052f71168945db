#pragma once
// How far a round has got: per class who has sent wishes and who not yet,
// and the demand per project. `round status` prints it, the teacher page of
// the web server shows it, and the list "noch nicht gewählt" prints it.
#include <vector>

#include "round/round.h"

struct ClassProgress {
    Text class_label;
    int students = 0;
    int chosen = 0;                            // sent wishes online
    std::vector<const RoundStudent*> missing;  // by surname and first name
};

// By grade, then label.
std::vector<ClassProgress> class_progress(const Round& round);

struct ProjectDemand {
    const RoundProject* project;
    int first = 0, second = 0, third = 0;  // wishes sent online
};

// The offered projects in number order.
std::vector<ProjectDemand> project_demand(const Round& round);
