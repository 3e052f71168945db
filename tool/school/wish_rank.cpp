/*
 * Checks a student's allocated project against the school's project count, finds its place among
 * the three wishes and rounds percentages in whole numbers.
 */
#include "tool/school/wish_rank.h"

int allocated_project(const School& school, const StudentRecord& student) {
    int project = student.allocated_project();
    return project >= 1 && project <= school.counters.projects ? project : 0;
}

int wish_rank(const StudentRecord& student, int project) {
    for (int choice = 1; choice <= 3; ++choice)
        if (student.wish(choice) == project) return choice;
    return 0;
}

int percent(int count, int all) {
    if (all == 0) return 0;
    int whole = 100 * count / all, rest = 100 * count % all;
    // 1 of 8 is 12 rest 4, a tie, and 12 is even, so it stays 12; 3 of 8 is 37 rest 4 and goes up
    // to 38.
    bool up = 2 * rest > all || (2 * rest == all && whole % 2 == 1);
    return whole + (up ? 1 : 0);
}
