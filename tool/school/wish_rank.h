#pragma once
// How an allocation meets the wishes, counted as the allocation analysis
// counts: the better choice where a project is wished twice.
#include "tool/school/school.h"

// The student's allocated project, 0 when none or when the number names no project.
int allocated_project(const School& school, const StudentRecord& student);

// 1, 2 or 3 for the choice the project is, 0 when it is none of them.
int wish_rank(const StudentRecord& student, int project);

struct WishCounts {
    int first = 0, second = 0, third = 0, other = 0, unplaced = 0;
    int students() const { return first + second + third + other + unplaced; }
};
// `project_of(s)` is student s's project (1-based student number), 0 for none.
template <class ProjectOf>
WishCounts count_wishes(const School& school, ProjectOf&& project_of) {
    WishCounts counts;
    for (std::size_t s = 0; s < school.students.size(); ++s) {
        int project = project_of(static_cast<int>(s) + 1);
        int rank = project == 0 ? -1 : wish_rank(school.students[s], project);
        int& counter = rank == 1   ? counts.first
                       : rank == 2 ? counts.second
                       : rank == 3 ? counts.third
                       : rank == 0 ? counts.other
                                   : counts.unplaced;
        ++counter;
    }
    return counts;
}

// count × 100 / all, rounded to a whole number as the analysis rounds it
// (a half to the even neighbour); 0 for no students.
int percent(int count, int all);
