/*
 * Computes an allocation of students to projects, sets it beside the one in the records and, on
 * request, saves it in its place. best_allocation decides who keeps a place, has the others placed
 * by the flow or by the search with minimums, and then puts the kept students back into the
 * result. The print functions compare that result with the unchanged school, so the whole report
 * comes before write_allocation, the one step that writes. Project numbers start at 1 with 0 for
 * no project, while the vectors of students and projects start at 0; tables of counts per project
 * have an unused or separate entry 0.
 */
#include "tool/optimum/optimum.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "data/data_files.h"
#include "text/cp437.h"
#include "tool/optimum/optimum_flow.h"
#include "tool/optimum/optimum_minimums.h"
#include "tool/school/counted.h"
#include "tool/school/one_change.h"
#include "tool/school/wish_rank.h"

namespace {

// The allocation beside the present one, with every student in it.
struct Best {
    std::vector<int> project_of;  // per student, 0 for none
    // Includes the kept students, although the flow does not place them.
    int placed = 0;
    int kept = 0;  // of them left where they were
    // Set only when minimums were asked for; run_optimum chooses the second half of its report by
    // it.
    std::optional<MinimumsResult> search;
    std::vector<int> without_minimums;  // with minimums: where the flow alone put each student
};

// The fixed widths keep the columns in line, as in "     5 ( 20 %)". Two numbers of at most 11
// characters and five more fit the buffer.
std::string count_and_percent(int count, int all) {
    char text[32];
    std::snprintf(text, sizeof text, "%6d (%3d %%)", count, percent(count, all));
    return text;
}

// A place outside the wishes costs as much in both columns, and nobody
// unplaced costs anything: they have a line of their own.
long allocation_cost(const School& school, const std::vector<int>& project_of, const std::array<long, 4>& costs) {
    long sum = 0;
    for (std::size_t s = 0; s < school.students.size(); ++s) {
        if (project_of[s] == 0) continue;
        int rank = wish_rank(school.students[s], project_of[s]);
        // Ranks 1 to 3 use the first three costs, and rank 0, outside the wishes, the fourth. With
        // costs 1, 2, 4 and 10, a first choice, a third choice, one outside the wishes and one
        // unplaced add up to 1 + 4 + 10 = 15.
        sum += costs[static_cast<std::size_t>(rank == 0 ? 3 : rank - 1)];
    }
    return sum;
}

// Counts the students per project, indexed by project number. Entry 0 stays 0, and numbers beyond
// the list are left out rather than written past the end.
std::vector<int> members(const School& school, const std::vector<int>& project_of) {
    std::vector<int> count(school.projects.size() + 1, 0);
    for (int project : project_of)
        if (project >= 1 && project <= static_cast<int>(school.projects.size())) ++count[project];
    return count;
}

// The students placed outside their wishes, who were placed so by hand:
// the allocation run never does that.
std::vector<bool> placed_outside_wishes(const School& school) {
    std::vector<bool> outside(school.students.size(), false);
    for (std::size_t s = 0; s < school.students.size(); ++s) {
        int project = allocated_project(school, school.students[s]);
        outside[s] = project != 0 && wish_rank(school.students[s], project) == 0;
    }
    return outside;
}

// The students of a project above its maximum: the allocation run never
// fills one so far, so someone was placed there by hand, and the records do
// not say who.
std::vector<bool> placed_above_maximum(const School& school) {
    // Entry 0 gathers the unplaced, who are ruled out below by project != 0. With a maximum of 20
    // and 21 students, all 21 are marked, since nothing tells which of them was added.
    std::vector<int> count(school.projects.size() + 1, 0);
    for (const StudentRecord& student : school.students)
        ++count[static_cast<std::size_t>(allocated_project(school, student))];
    std::vector<bool> above(school.students.size(), false);
    for (std::size_t s = 0; s < school.students.size(); ++s) {
        int project = allocated_project(school, school.students[s]);
        above[s] = project != 0 && count[static_cast<std::size_t>(project)] > school.project(project).maximum();
    }
    return above;
}

std::vector<bool> placed(const School& school) {
    std::vector<bool> placed(school.students.size(), false);
    for (std::size_t s = 0; s < school.students.size(); ++s)
        placed[s] = allocated_project(school, school.students[s]) != 0;
    return placed;
}

// Who keeps his place: with --only-unplaced everyone placed, with
// --free-all nobody, else whoever was placed where the rules would not
// place him.
std::vector<bool> kept_students(const School& school, const OptimumOptions& options) {
    // This comes first, so --only-unplaced prevails when --free-all is given too.
    if (options.only_unplaced) return placed(school);
    std::vector<bool> kept(school.students.size(), false);
    if (options.free_all) return kept;
    std::vector<bool> outside = placed_outside_wishes(school), above = placed_above_maximum(school);
    for (std::size_t s = 0; s < kept.size(); ++s) kept[s] = outside[s] || above[s];
    return kept;
}

// The students to place anew: the kept ones stay out of it, and their
// places come off their projects' maximums.
OptimumInput optimum_input(const School& school, const std::array<long, 4>& costs, const std::vector<bool>& kept) {
    OptimumInput input;
    // Only the costs of the three wishes go in; the fourth serves the comparison of the two
    // allocations.
    input.costs = {costs[0], costs[1], costs[2]};
    for (const ProjectRecord& project : school.projects) input.maximums.push_back(project.maximum());
    for (std::size_t s = 0; s < school.students.size(); ++s) {
        const StudentRecord& student = school.students[s];
        if (kept[s]) {
            // Relies on a kept student having a project: number 0 would index before the start.
            // Both ways of choosing the kept ones ensure this.
            int& maximum = input.maximums[static_cast<std::size_t>(student.allocated_project() - 1)];
            // Stops at 0 for a project that is already overfull: with a maximum of 20 and 21 kept
            // students, the last one would otherwise make it -1.
            maximum = std::max(0, maximum - 1);
            // A kept student stays in the list with no wishes instead of being left out, so that
            // position s means the same student in the input, the result and the school.
            input.wishes.push_back({0, 0, 0});
        } else {
            input.wishes.push_back({student.wish(1), student.wish(2), student.wish(3)});
        }
    }
    return input;
}

Best best_allocation(const School& school, const OptimumOptions& options) {
    std::vector<bool> kept = kept_students(school, options);
    OptimumInput input = optimum_input(school, options.costs, kept);
    OptimumResult flow = optimum_allocation(input);
    Best best;
    if (options.minimums) {
        // A project where someone keeps his place takes place in any case.
        std::vector<int> minimums;
        for (const ProjectRecord& project : school.projects) minimums.push_back(project.minimum());
        // The kept students are no longer in the input, so the full minimum would ask for too
        // many: with a minimum of 8 and 3 kept, it would demand 8 new ones.
        for (std::size_t s = 0; s < school.students.size(); ++s)
            if (kept[s]) minimums[static_cast<std::size_t>(school.students[s].allocated_project() - 1)] = 0;
        best.search = optimum_with_minimums(input, minimums, options.time_limit);
        // Saved before the search result replaces it. The kept students still have 0 here, which
        // does no harm in print_cancelled: a project that one of them holds is not cancelled.
        best.without_minimums = flow.project_of;
        flow = best.search->allocation;
    }
    best.project_of = flow.project_of;
    best.placed = flow.placed;
    // Puts the kept students back in their places. They had no wishes in the input, so they are
    // added to the placed count here.
    for (std::size_t s = 0; s < school.students.size(); ++s)
        if (kept[s]) {
            best.project_of[s] = school.students[s].allocated_project();
            ++best.placed;
            ++best.kept;
        }
    return best;
}

void print_comparison(const School& school, const std::vector<int>& present, const Best& best,
                      const OptimumOptions& options, std::ostream& out) {
    // count_wishes asks by student number from 1, while the tables start at 0. The functions
    // returned hold a reference, so the tables must outlive them, as both do here.
    auto project_of = [](const std::vector<int>& table) { return [&table](int s) { return table[s - 1]; }; };
    WishCounts now = count_wishes(school, project_of(present)),
               then = count_wishes(school, project_of(best.project_of));
    int all = static_cast<int>(school.students.size());
    out << "Von " << students_counted_dative(all) << " kamen\n"
        << std::string(30, ' ') << "Zuteilung         Optimum\n";
    auto line = [&](const char* label, int left, int right) {
        char text[40];
        // The padding counts bytes, so a label with an umlaut, two bytes in UTF-8, would shift its
        // numbers to the left.
        std::snprintf(text, sizeof text, "%-26s", label);
        out << text << count_and_percent(left, all) << "   " << count_and_percent(right, all) << "\n";
    };
    line("in die Erstwahl", now.first, then.first);
    line("in die Zweitwahl", now.second, then.second);
    line("in die Drittwahl", now.third, then.third);
    line("ohne passenden Wunsch", now.other, then.other);
    line("noch nicht verteilt", now.unplaced, then.unplaced);
    const std::array<long, 4>& costs = options.costs;
    char label[96];
    // The label's width varies with the costs: "Rangkosten (1, 2, 4, 10)" has 24 characters and
    // fits the 26 of the column, while a longer one pushes the numbers to the right.
    std::snprintf(label, sizeof label, "Rangkosten (%ld, %ld, %ld, %ld)", costs[0], costs[1], costs[2], costs[3]);
    char text[160];
    std::snprintf(text, sizeof text, "%-26s%6ld          %6ld\n", label, allocation_cost(school, present, costs),
                  allocation_cost(school, best.project_of, costs));
    out << text;
    out << "Beide Spalten zählen gleich: je " << costs[3]
        << " außerhalb der Wünsche, Unverteilte nur in ihrer Zeile.\n";
}

void print_kept(const School& school, const Best& best, const OptimumOptions& options, std::ostream& out) {
    if (options.only_unplaced) {
        out << "Schon zugeteilt und so behalten: " << students_counted(best.kept)
            << " (--only-unplaced); verteilt werden nur die übrigen.\n";
        return;
    }
    // Worked out again from the school, because Best records how many were kept but not why. With
    // --free-all nobody was kept, and the counts tell whom the new allocation moves freely.
    std::vector<bool> outside = placed_outside_wishes(school), above = placed_above_maximum(school);
    int outside_count = static_cast<int>(std::count(outside.begin(), outside.end(), true)), above_count = 0;
    // A student who is both outside the wishes and in an overfull project counts only as outside,
    // so that the two numbers add up to those kept. With 3 outside, 5 above and 2 of them both,
    // the line says 3 and 3, for 6 students.
    for (std::size_t s = 0; s < outside.size(); ++s) above_count += above[s] && !outside[s];
    std::string placed_by_hand = std::to_string(outside_count) + " außerhalb der Wünsche und " +
                                 std::to_string(above_count) + " in Projekten über ihrem Maximum";
    if (options.free_all)
        out << "Behalten: niemand (--free-all); von Hand zugeteilt waren " << placed_by_hand << ".\n";
    else
        out << "Von Hand zugeteilt und so behalten: " << students_counted(best.kept) << ", " << placed_by_hand
            << " (--free-all verteilt auch diese neu).\n";
}

void print_table_head(const char* heading, const char* columns, std::ostream& out) {
    out << "\n" << heading << "\n  Nr  Thema" << std::string(47, ' ') << columns << "\n";
}

// Here p is the project's number from 1. The topic is not trimmed as in where_placed, so any
// trailing blanks it has stay in the line.
std::string project_line(const School& school, std::size_t p, int minimum, int left, int right) {
    char text[160];
    std::snprintf(text, sizeof text, "%4zu  %s  %7d  %9d  %7d\n", p,
                  cp437::to_utf8(school.projects[p - 1].topic).c_str(), minimum, left, right);
    return text;
}

// Both tables are counts per project from members, not projects per student as in
// print_comparison.
void print_below_minimum(const School& school, const std::vector<int>& present, const std::vector<int>& best,
                         std::ostream& out) {
    bool any = false;
    for (std::size_t p = 1; p <= school.projects.size(); ++p) {
        int minimum = school.projects[p - 1].minimum();
        if (best[p] >= minimum) continue;
        // The heading waits for the first project found, so that a list without entries prints
        // none.
        if (!any) print_table_head("Projekte unter ihrem Minimum (im Optimum):", "Minimum  Zuteilung  Optimum", out);
        any = true;
        out << project_line(school, p, minimum, present[p], best[p]);
    }
    if (!any) out << "\nIm Optimum erreicht jedes Projekt sein Minimum.\n";
}

// The format must hold exactly one conversion for a double: "%g" turns 2.5 into "2,5" and 10 into
// "10".
std::string decimal_comma(double value, const char* format) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    std::string result = text;
    for (char& c : result)
        if (c == '.') c = ',';
    return result;
}

void print_search(const MinimumsResult& search, const OptimumOptions& options, std::ostream& out) {
    out << "\n";
    if (search.proven_optimal) {
        out << "Mit Minimum: die Zuteilung ist bewiesen optimal.\n";
        return;
    }
    out << "Mit Minimum: nach der Zeitgrenze von " << decimal_comma(options.time_limit, "%g")
        << " s die beste gefundene Zuteilung; ";
    // An infinite gap means that no bound is proven yet; it is caught before the percentage, which
    // would print as "inf". Otherwise the gap is a fraction, so 0.0125 reads "1,25 %".
    if (std::isinf(search.gap))
        out << "wie weit sie vom Optimum entfernt ist, ist noch nicht bewiesen.\n";
    else
        out << "höchstens " << decimal_comma(100 * search.gap, "%.2f")
            << " % schlechter als das Optimum, an Unverteilten und Rangkosten gemessen.\n";
}

std::string where_placed(const School& school, const StudentRecord& student, int project) {
    // Indexed by wish_rank, so the order must stay: 0 for outside the wishes, then the three
    // choices.
    static const char* const kChoices[] = {"außerhalb der Wünsche", "Erstwahl", "Zweitwahl", "Drittwahl"};
    // Returns before the lookups below, since 0 stands for no project and has no record.
    if (project == 0) return "nicht verteilt";
    return std::to_string(project) + " " + cp437::to_utf8(trim_right(school.project(project).topic)) + " (" +
           kChoices[wish_rank(student, project)] + ")";
}

// The cancelled projects with the students the optimum without minimums
// gives them, and the projects that take place below their minimum because
// someone keeps his place there.
void print_cancelled(const School& school, const std::vector<int>& present, const Best& best,
                     const OptimumOptions& options, std::ostream& out) {
    // Needs the table from the flow alone with an entry for each student, so it may be called only
    // after a search with minimums.
    std::vector<int> now = members(school, present), then = members(school, best.project_of),
                     without = members(school, best.without_minimums);
    bool any = false;
    // A project counts as cancelled when the final allocation leaves it without any student.
    for (std::size_t p = 1; p <= school.projects.size(); ++p) {
        // Students kept by hand count: a project they hold takes place.
        if (then[p] > 0) continue;
        if (!any)
            print_table_head("Abgesagte Projekte, mit den Schülerinnen und Schülern, die sie ohne Minimum hätten:",
                             "Minimum  Zuteilung   hätten", out);
        any = true;
        out << project_line(school, p, school.projects[p - 1].minimum(), now[p], without[p]);
        // Lists each student the flow alone had put here with the place the search gave instead,
        // which may be none.
        for (std::size_t s = 0; s < school.students.size(); ++s)
            if (best.without_minimums[s] == static_cast<int>(p))
                out << "        " << student_name(school.students[s]) << ": nun "
                    << where_placed(school, school.students[s], best.project_of[s]) << "\n";
    }
    if (!any) out << "\nMit Minimum finden alle Projekte statt.\n";

    bool held = false;
    for (std::size_t p = 1; p <= school.projects.size(); ++p) {
        int minimum = school.projects[p - 1].minimum();
        // The search was given a minimum of 0 only for projects with a kept student, which is why
        // the heading names that as the reason. With a minimum of 8, a project with 3 students is
        // listed, one with 8 or with none is not.
        if (then[p] == 0 || then[p] >= minimum) continue;
        if (!held)
            print_table_head(options.only_unplaced
                                 ? "Finden unter ihrem Minimum statt, weil dort schon jemand zugeteilt ist:"
                                 : "Finden unter ihrem Minimum statt, weil dort jemand von Hand zugeteilt ist:",
                             "Minimum  Zuteilung  Optimum", out);
        held = true;
        out << project_line(school, p, minimum, now[p], then[p]);
    }
}

// With --only-unplaced: who is placed now, and where.
void print_newly_placed(const School& school, const Best& best, std::ostream& out) {
    // With --only-unplaced these are exactly the students who were kept. Those still without a
    // place afterwards are not listed here but counted in the comparison.
    std::vector<bool> kept = placed(school);
    std::vector<std::size_t> newly;
    for (std::size_t s = 0; s < school.students.size(); ++s)
        if (!kept[s] && best.project_of[s] != 0) newly.push_back(s);
    if (newly.empty()) {
        out << "\nNiemand kommt neu dazu.\n";
        return;
    }
    out << "\nNeu zugeteilt (" << newly.size() << "):\n";
    for (std::size_t s : newly)
        out << "        " << student_name(school.students[s]) << ": "
            << where_placed(school, school.students[s], best.project_of[s]) << "\n";
}

bool confirmed(std::ostream& out, std::istream& in) {
    // Flushed so that the question is visible before the program waits for input.
    out << "Das Optimum als Zuteilung speichern? Die bisherige Zuteilung wird ersetzt (j/n) " << std::flush;
    std::string answer;
    // The end of the input counts as a no, so a run without a terminal replaces nothing unless
    // --yes was given.
    if (!std::getline(in, answer)) return false;
    std::string word = trim_left(trim_right(cp437::from_utf8(answer))).bytes();
    // Blanks around the answer are ignored, but only the single letter confirms: "ja" counts as a
    // no.
    return word == "j" || word == "J" || word == "y" || word == "Y";
}

// The fields and the counter the allocation run writes: every project's
// allocated count, every student's allocated project (blank when unplaced),
// and record 4 of ANZAHL.DAT last.
void write_allocation(Drives& drives, const School& school, const Best& best, DateTime at) {
    // Counted from the final table, the kept students included, so that the counts of the projects
    // agree with the students' records.
    std::vector<int> count = members(school, best.project_of);
    history::Step step{.name = "Optimum geschrieben"_cp, .program = "selvatrix-tool", .at = at};
    // All three files are written through the same change, so the projects, the students and the
    // counter belong to one step of the history.
    write_in_one_change(drives, school, step, [&](DataChange& change) {
        RecordFile projects = project_file(change);
        for (std::size_t p = 1; p <= school.projects.size(); ++p) {
            // A copy of the record as read, with one field replaced, so the other fields are
            // written back as they were. Record numbers start at 1, the vector at 0.
            ProjectRecord project = school.projects[p - 1];
            project.set_allocated_count(count[p]);
            projects.write(static_cast<long>(p), project.bytes());
        }
        RecordFile students = student_file(change);
        for (std::size_t s = 1; s <= school.students.size(); ++s) {
            StudentRecord student = school.students[s - 1];
            student.set_allocated_project(best.project_of[s - 1]);
            students.write(static_cast<long>(s), student.bytes());
        }
        RecordFile counters = counter_file(change);
        // Held to the number of students, so the counter never claims more placed than there are.
        write_counter(counters, Counter::Allocated, std::min(best.placed, static_cast<int>(school.students.size())));
    });
}

}  // namespace

// Returns 0 when the allocation was saved or only the report was wanted, and 1 when saving was
// asked for but nothing was saved, be it for lack of wishes or for want of a confirmation.
int run_optimum(Drives& drives, const School& school, const OptimumOptions& options, std::ostream& out,
                std::ostream& err, std::istream& in) {
    Best best = best_allocation(school, options);
    std::vector<int> present(school.students.size());
    // Taken from the records before anything is written; the report's column for the present
    // allocation rests on this table.
    for (std::size_t s = 0; s < school.students.size(); ++s) present[s] = school.students[s].allocated_project();

    print_comparison(school, present, best, options, out);
    print_kept(school, best, options, out);
    if (best.search) {
        print_search(*best.search, options, out);
        print_cancelled(school, present, best, options, out);
    } else {
        print_below_minimum(school, members(school, present), members(school, best.project_of), out);
    }
    if (options.only_unplaced) print_newly_placed(school, best, out);

    if (!options.write) return 0;
    // As the menu guards the allocation run.
    if (school.students.empty() || school.counters.wishes == 0) {
        err << "Es gibt noch keine Schüler mit Wünschen; es wird nichts gespeichert.\n";
        return 1;
    }
    out << "\n";
    // With --yes the question is skipped and nothing is read from the input.
    if (!options.yes && !confirmed(out, in)) {
        out << "Nichts gespeichert.\n";
        return 1;
    }
    write_allocation(drives, school, best, options.at);
    out << "Das Optimum ist als Zuteilung gespeichert: " << students_counted(best.placed) << " zugeteilt.\n";
    return 0;
}
