/*
 * Computes the best allocation of students to projects, prints it beside the stored one and, if
 * asked, saves it in place of that one. run_optimum() leads through these steps; optimum_input()
 * prepares the data for the calculation. Both allocations are held as lists with one project
 * number per student, where entry s - 1 belongs to student s and 0 means unplaced, so the same
 * functions count and cost either of them.
 */
#include "exchange/optimum.h"

#include <cstdio>
#include <string>

#include "data/data_files.h"
#include "exchange/one_change.h"
#include "exchange/wish_rank.h"
#include "platform/cp437.h"

namespace {

std::string count_and_percent(int count, int all) {
    char text[32];
    std::snprintf(text, sizeof text, "%6d (%3d %%)", count, percent(count, all));
    return text;
}

void print_comparison(const School& school, const WishCounts& present, const WishCounts& best,
                      const OptimumOptions& options, long present_cost, long best_cost, std::ostream& out) {
    int all = static_cast<int>(school.students.size());
    out << "Von " << all << " Schülern/innen kamen    Zuteilung         Optimum\n";
    auto line = [&](const char* label, int now, int then) {
        char text[40];
        // The width counts bytes and not characters, so these labels line up because they are
        // plain ASCII; an umlaut in UTF-8 would shift its row by one column.
        std::snprintf(text, sizeof text, "%-26s", label);
        out << text << count_and_percent(now, all) << "   " << count_and_percent(then, all) << "\n";
    };
    line("in die Erstwahl", present.first, best.first);
    line("in die Zweitwahl", present.second, best.second);
    line("in die Drittwahl", present.third, best.third);
    line("ohne passenden Wunsch", present.other, best.other);
    line("noch nicht verteilt", present.unplaced, best.unplaced);
    char label[64];
    std::snprintf(label, sizeof label, "Rangkosten (%ld, %ld, %ld)", options.costs[0], options.costs[1],
                  options.costs[2]);
    char text[96];
    std::snprintf(text, sizeof text, "%-26s%6ld          %6ld\n", label, present_cost, best_cost);
    out << text;
}

// Adds the cost of the wish each student got. With costs 1, 4 and 9, one student in a first wish,
// one in a third and one unplaced give 1 + 9 = 10. Unplaced students and those outside their
// wishes add nothing, so a low sum has to be read together with the counts above it.
long rank_cost(const School& school, const std::vector<int>& project_of, const std::array<long, 3>& costs) {
    long sum = 0;
    for (std::size_t s = 0; s < school.students.size(); ++s) {
        int rank = project_of[s] == 0 ? 0 : wish_rank(school.students[s], project_of[s]);
        if (rank > 0) sum += costs[static_cast<std::size_t>(rank - 1)];
    }
    return sum;
}

// Element p is the count of project p; element 0 stays zero. Numbers outside 1..projects.size()
// are ignored, which keeps an odd stored number from writing outside the list.
std::vector<int> members(const School& school, const std::vector<int>& project_of) {
    std::vector<int> count(school.projects.size() + 1, 0);
    for (int project : project_of)
        if (project >= 1 && project <= static_cast<int>(school.projects.size())) ++count[project];
    return count;
}

void print_below_minimum(const School& school, const std::vector<int>& present, const std::vector<int>& best,
                         std::ostream& out) {
    bool any = false;
    for (std::size_t p = 1; p <= school.projects.size(); ++p) {
        int minimum = school.projects[p - 1].minimum();
        // Only the optimum decides what is listed. A project that is below its minimum now but
        // reaches it in the optimum does not appear.
        if (best[p] >= minimum) continue;
        if (!any)
            out << "\nProjekte unter ihrem Minimum (im Optimum):\n  Nr  Thema" << std::string(47, ' ')
                << "Minimum  Zuteilung  Optimum\n";
        any = true;
        char text[160];
        std::snprintf(text, sizeof text, "%4zu  %s  %7d  %9d  %7d\n", p,
                      cp437::to_utf8(school.projects[p - 1].topic).c_str(), minimum, present[p], best[p]);
        out << text;
    }
    if (!any) out << "\nIm Optimum erreicht jedes Projekt sein Minimum.\n";
}

bool confirmed(std::ostream& out, std::istream& in) {
    out << "Das Optimum als Zuteilung speichern? Die bisherige Zuteilung wird ersetzt (j/n) " << std::flush;
    std::string answer;
    // End of input counts as a refusal, so nothing is saved without an answer.
    if (!std::getline(in, answer)) return false;
    std::string word = trim_left(trim_right(cp437::from_utf8(answer))).bytes();
    // Only the single letter is accepted: "ja" means no.
    return word == "j" || word == "J" || word == "y" || word == "Y";
}

// The fields and the counter the allocation run writes: every project's
// allocated count, every student's allocated project (blank when unplaced),
// and record 4 of ANZAHL.DAT last.
void write_allocation(Drives& drives, const School& school, const OptimumResult& best) {
    // Needs one entry in best.project_of for each student. The records are changed as copies, so
    // the school in memory still holds the old allocation afterwards.
    std::vector<int> count = members(school, best.project_of);
    const Text& path = school.profile.data_path;
    write_in_one_change(drives, path, [&] {
        RecordFile projects = open_project_file(drives, path);
        for (std::size_t p = 1; p <= school.projects.size(); ++p) {
            // File records are numbered from 1 and the vectors from 0. The whole record is written
            // back, with its other fields as they were loaded.
            ProjectRecord project = school.projects[p - 1];
            project.set_allocated_count(count[p]);
            projects.write(static_cast<long>(p), project.bytes());
        }
        projects.close();
        RecordFile students = open_student_file(drives, path);
        for (std::size_t s = 1; s <= school.students.size(); ++s) {
            StudentRecord student = school.students[s - 1];
            student.set_allocated_project(best.project_of[s - 1]);
            students.write(static_cast<long>(s), student.bytes());
        }
        students.close();
        RecordFile counters = open_counter_file(drives, path);
        write_counter(counters, Counter::Allocated, std::min(best.placed, static_cast<int>(school.students.size())));
    });
}

}  // namespace

// Projects and students are passed by position alone: maximums[p - 1] belongs to project p, and
// wishes[s - 1] to student s. Nobody may be left out, not even a student without wishes, or the
// result would no longer match the school.
OptimumInput optimum_input(const School& school, const std::array<long, 3>& costs) {
    OptimumInput input;
    input.costs = costs;
    for (const ProjectRecord& project : school.projects) input.maximums.push_back(project.maximum());
    for (const StudentRecord& student : school.students)
        input.wishes.push_back({student.wish(1), student.wish(2), student.wish(3)});
    return input;
}

// Returns 0 after a mere comparison or a completed save, and 1 when saving was asked for but
// nothing was stored. The comparison is printed in each of these cases.
int run_optimum(Drives& drives, const School& school, const OptimumOptions& options, std::ostream& out,
                std::ostream& err, std::istream& in) {
    OptimumResult best = optimum_allocation(optimum_input(school, options.costs));
    std::vector<int> present(school.students.size());
    for (std::size_t s = 0; s < school.students.size(); ++s) present[s] = school.students[s].allocated_project();

    // Turns a list into a function of the student number, counted from 1. It holds the list by
    // reference, so the list must outlive it, as present and best do here.
    auto project_of = [](const std::vector<int>& table) { return [&table](int s) { return table[s - 1]; }; };
    print_comparison(school, count_wishes(school, project_of(present)),
                     count_wishes(school, project_of(best.project_of)), options,
                     rank_cost(school, present, options.costs), best.cost, out);
    print_below_minimum(school, members(school, present), members(school, best.project_of), out);

    if (!options.write) return 0;
    // As the menu guards the allocation run.
    if (school.students.empty() || school.counters.wishes == 0) {
        err << "Es gibt noch keine Schüler mit Wünschen; es wird nichts gespeichert.\n";
        return 1;
    }
    out << "\n";
    // With the yes option the question is skipped and the input is not read at all.
    if (!options.yes && !confirmed(out, in)) {
        out << "Nichts gespeichert.\n";
        return 1;
    }
    write_allocation(drives, school, best);
    out << "Das Optimum ist als Zuteilung gespeichert: " << best.placed << " Schüler/innen zugeteilt.\n";
    return 0;
}
