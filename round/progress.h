#pragma once
// How far a round has got: per class who has wishes and who not yet, and
// the demand per project. A student whose wishes were entered before the
// round counts with those until he sends his own online, as the close keeps
// them for him. `round status` prints it, the teacher page of
// the web server shows it, and the list "noch nicht gewählt" prints it.
#include <vector>

#include "round/round.h"

struct ClassProgress {
    Text class_label;
    int students = 0;
    int chosen = 0;                            // has wishes: sent online, or entered before the round
    std::vector<const RoundStudent*> missing;  // by surname and first name
};

// By grade, then label.
std::vector<ClassProgress> class_progress(const Round& round);

struct ProjectDemand {
    const RoundProject* project;
    int first = 0, second = 0, third = 0;  // each student's online wishes, else those entered before
};

// The offered projects in number order.
std::vector<ProjectDemand> project_demand(const Round& round);
