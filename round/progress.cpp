/*
 * Works out how many students of each class have wishes and how often each project is wanted. Both
 * counts ask wishes_now, so a student counts with the same wishes in either. The results point
 * into the round's snapshot instead of copying students or projects, so the round must outlive
 * them.
 */
#include "round/progress.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace {

// What the close takes for the student as things stand: his online wishes,
// else those the data directory held at opening; nothing when neither.
std::optional<Wishes> wishes_now(const Round& round, const RoundStudent& student) {
    if (const LoggedWish* online = round.online_wish(student.number)) return online->wishes;
    if (student.at_opening.given()) return student.at_opening;
    return std::nullopt;
}

}  // namespace

std::vector<ClassProgress> class_progress(const Round& round) {
    // The grade leads the key as a number, so 7b comes before 10a; by label alone 10a would come
    // first.
    std::map<std::pair<int, Text>, ClassProgress> classes;
    for (const RoundStudent& student : round.snapshot().students) {
        ClassProgress& progress = classes[{student.grade, student.class_label()}];
        progress.class_label = student.class_label();
        ++progress.students;
        if (wishes_now(round, student))
            ++progress.chosen;
        else
            progress.missing.push_back(&student);
    }
    std::vector<ClassProgress> all;
    for (auto& [key, progress] : classes) {
        std::sort(progress.missing.begin(), progress.missing.end(), [](const RoundStudent* a, const RoundStudent* b) {
            // The number settles equal names, so the order does not change from call to call.
            return std::tie(a->surname, a->first_name, a->number) < std::tie(b->surname, b->first_name, b->number);
        });
        all.push_back(std::move(progress));
    }
    return all;
}

std::vector<ProjectDemand> project_demand(const Round& round) {
    std::vector<ProjectDemand> demand;
    for (const RoundProject& project : round.snapshot().projects) demand.push_back({&project});
    for (const RoundStudent& student : round.snapshot().students) {
        std::optional<Wishes> wishes = wishes_now(round, student);
        if (!wishes) continue;
        // Wishes are matched by project number; one that names no project of the snapshot adds to
        // no count.
        for (ProjectDemand& d : demand) {
            if (wishes->first == d.project->number) ++d.first;
            if (wishes->second == d.project->number) ++d.second;
            if (wishes->third == d.project->number) ++d.third;
        }
    }
    return demand;
}
