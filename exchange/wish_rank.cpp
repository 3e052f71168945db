/*
 * Turns a student's stored project and wishes into a checked project number, a choice from 1 to 3
 * and rounded percentages.
 */
#include "exchange/wish_rank.h"

int allocated_project(const School& school, const StudentRecord& student) {
    int project = student.allocated_project();
    return project >= 1 && project <= school.counters.projects ? project : 0;
}

int wish_rank(const StudentRecord& student, int project) {
    for (int choice = 1; choice <= 3; ++choice)
        if (student.wish(choice) == project) return choice;
    return 0;
}

// Rounds halves up in integers: 1 of 8 gives 208 / 16 = 13.
int percent(int count, int all) {
    return all == 0 ? 0 : (200 * count + all) / (2 * all);
}
