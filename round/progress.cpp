#include "round/progress.h"

#include <algorithm>
#include <map>
#include <tuple>

std::vector<ClassProgress> class_progress(const Round& round) {
    std::map<std::pair<int, Text>, ClassProgress> classes;
    for (const RoundStudent& student : round.snapshot().students) {
        ClassProgress& progress = classes[{student.grade, student.class_label()}];
        progress.class_label = student.class_label();
        ++progress.students;
        if (round.online_wish(student.number))
            ++progress.chosen;
        else
            progress.missing.push_back(&student);
    }
    std::vector<ClassProgress> all;
    for (auto& [key, progress] : classes) {
        std::sort(progress.missing.begin(), progress.missing.end(), [](const RoundStudent* a, const RoundStudent* b) {
            return std::tie(a->surname, a->first_name, a->number) < std::tie(b->surname, b->first_name, b->number);
        });
        all.push_back(std::move(progress));
    }
    return all;
}

std::vector<ProjectDemand> project_demand(const Round& round) {
    std::vector<ProjectDemand> demand;
    for (const RoundProject& project : round.snapshot().projects) demand.push_back({&project});
    for (const auto& [student, wish] : round.log().wishes)
        for (ProjectDemand& d : demand) {
            if (wish.wishes.first == d.project->number) ++d.first;
            if (wish.wishes.second == d.project->number) ++d.second;
            if (wish.wishes.third == d.project->number) ++d.third;
        }
    return demand;
}
