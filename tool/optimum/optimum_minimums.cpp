#include "tool/optimum/optimum_minimums.h"

#include <Cbc_C_Interface.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

constexpr double kUnbounded = std::numeric_limits<double>::infinity();

// The project numbers of a yes/no choice; the others take place with whoever comes.
struct ProjectChoices {
    std::vector<int> projects;  // in order
    std::vector<int> column;    // per project index, its column or -1
};

// The students left unplaced, each weighed above all rank costs, plus the rank costs.
double loss(const OptimumResult& result, int placeable, long long bonus) {
    return static_cast<double>(bonus) * (placeable - result.placed) + static_cast<double>(result.cost);
}

// The flow with the cancelled projects closed and each open one of the
// choices holding at least its minimum; none when that cannot be.
std::optional<OptimumResult> allocation_for(const OptimumInput& input, const std::vector<int>& minimums,
                                            const std::vector<bool>& open) {
    OptimumInput bounded = input;
    bounded.lowest.assign(input.maximums.size(), 0);
    for (std::size_t p = 0; p < input.maximums.size(); ++p) {
        if (!open[p])
            bounded.maximums[p] = 0;
        else if (minimums[p] > 1)
            bounded.lowest[p] = minimums[p];
    }
    return optimum_allocation_within(bounded);
}

// A first allocation that keeps every minimum: the flow, and of the
// projects it leaves below their minimum the emptier half cancelled, round
// after round, so that the students of the cancelled ones can fill the
// others; until every project is empty or at its minimum. Empty ones are
// cancelled too.
std::vector<bool> starting_choice(const OptimumInput& input, const std::vector<int>& minimums, std::vector<bool> open) {
    for (;;) {
        OptimumInput closed = input;
        for (std::size_t p = 0; p < open.size(); ++p)
            if (!open[p]) closed.maximums[p] = 0;
        OptimumResult flow = optimum_allocation(closed);
        std::vector<int> members(open.size(), 0);
        for (int project : flow.project_of)
            if (project > 0) ++members[static_cast<std::size_t>(project - 1)];
        std::vector<std::pair<double, std::size_t>> below;  // share of the minimum, project
        for (std::size_t p = 0; p < open.size(); ++p)
            if (open[p] && minimums[p] > 1 && members[p] > 0 && members[p] < minimums[p])
                below.push_back({static_cast<double>(members[p]) / minimums[p], p});
        if (below.empty()) {
            for (std::size_t p = 0; p < open.size(); ++p)
                if (minimums[p] > 1 && members[p] == 0) open[p] = false;
            return open;
        }
        std::sort(below.begin(), below.end());
        for (std::size_t i = 0; i < (below.size() + 1) / 2; ++i) open[below[i].second] = false;
    }
}

struct CbcProblem {
    Cbc_Model* model = Cbc_newModel();
    CbcProblem() = default;
    CbcProblem(const CbcProblem&) = delete;
    CbcProblem& operator=(const CbcProblem&) = delete;
    ~CbcProblem() { Cbc_deleteModel(model); }
};

// The programme: per wish a placement x in [0, 1], per project of the
// choices y in {0, 1}; each student at most once; a project of the choices
// between minimum × y and maximum × y, the others up to their maximum. For a
// fixed choice of the y the rest is a flow, so the x need not be integers.
// (Rows x <= y for every wish tighten the relaxation on paper, but triple the
// rows and slow the search down on real schools.) Minimised: the sum of
// (rank cost - bonus) over the placements.
struct MixedProgramme {
    std::vector<CoinBigIndex> starts;
    std::vector<int> rows;
    std::vector<double> values, column_lower, column_upper, objective, row_lower, row_upper;

    int add_row(double lower, double upper) {
        row_lower.push_back(lower);
        row_upper.push_back(upper);
        return static_cast<int>(row_lower.size()) - 1;
    }
    void add_column(double cost, double upper, std::vector<std::pair<int, double>> entries) {
        std::sort(entries.begin(), entries.end());
        starts.push_back(static_cast<CoinBigIndex>(rows.size()));
        for (auto [row, value] : entries) {
            rows.push_back(row);
            values.push_back(value);
        }
        column_lower.push_back(0);
        column_upper.push_back(upper);
        objective.push_back(cost);
    }
};

MixedProgramme programme(const OptimumInput& input, const std::vector<int>& minimums, const std::vector<bool>& open,
                         const std::vector<WishPlace>& wishes, const ProjectChoices& choices, long long bonus) {
    MixedProgramme model;
    const std::size_t projects = input.maximums.size();
    std::vector<int> student_row(input.wishes.size(), -1), upper_row(projects, -1), lower_row(projects, -1);
    for (const WishPlace& wish : wishes) {
        if (student_row[static_cast<std::size_t>(wish.student)] < 0)
            student_row[static_cast<std::size_t>(wish.student)] = model.add_row(-kUnbounded, 1);
        std::size_t p = static_cast<std::size_t>(wish.project - 1);
        if (upper_row[p] >= 0) continue;
        bool choice = choices.column[p] >= 0;
        upper_row[p] = model.add_row(-kUnbounded, choice ? 0 : input.maximums[p]);
        if (choice) lower_row[p] = model.add_row(0, kUnbounded);
    }
    std::vector<std::vector<std::pair<int, double>>> choice_entries(projects);
    for (int project : choices.projects) {
        std::size_t p = static_cast<std::size_t>(project - 1);
        if (upper_row[p] >= 0) choice_entries[p] = {{upper_row[p], -input.maximums[p]}, {lower_row[p], -minimums[p]}};
    }
    for (const WishPlace& wish : wishes) {
        std::size_t p = static_cast<std::size_t>(wish.project - 1);
        std::vector<std::pair<int, double>> entries = {{student_row[static_cast<std::size_t>(wish.student)], 1},
                                                       {upper_row[p], 1}};
        if (choices.column[p] >= 0) entries.push_back({lower_row[p], 1});
        model.add_column(static_cast<double>(input.costs[static_cast<std::size_t>(wish.choice)] - bonus),
                         open[p] ? 1 : 0, std::move(entries));
    }
    for (int project : choices.projects) {
        std::size_t p = static_cast<std::size_t>(project - 1);
        model.add_column(0, open[p] ? 1 : 0, choice_entries[p]);
    }
    model.starts.push_back(static_cast<CoinBigIndex>(model.rows.size()));
    return model;
}

// The columns' values for an allocation: its placements and its open projects.
std::vector<double> columns_of(const OptimumResult& allocation, const std::vector<bool>& open,
                               const std::vector<WishPlace>& wishes, const ProjectChoices& choices) {
    std::vector<double> values;
    for (const WishPlace& wish : wishes)
        values.push_back(allocation.project_of[static_cast<std::size_t>(wish.student)] == wish.project ? 1 : 0);
    for (int p : choices.projects) values.push_back(open[static_cast<std::size_t>(p - 1)] ? 1 : 0);
    return values;
}

}  // namespace

MinimumsResult optimum_with_minimums(const OptimumInput& input, const std::vector<int>& minimums,
                                     double time_limit_seconds) {
    auto begin = std::chrono::steady_clock::now();
    const std::size_t projects = input.maximums.size();
    if (minimums.size() != projects) throw std::logic_error("one minimum per project");

    // A minimum above the maximum can never be met.
    std::vector<bool> open(projects, true);
    ProjectChoices choices;
    choices.column.assign(projects, -1);
    for (std::size_t p = 0; p < projects; ++p) {
        if (minimums[p] > std::max(0, input.maximums[p]))
            open[p] = false;
        else if (minimums[p] > 1)
            choices.projects.push_back(static_cast<int>(p) + 1);
    }
    std::vector<WishPlace> wishes = wish_places(input);
    for (std::size_t i = 0; i < choices.projects.size(); ++i)
        choices.column[static_cast<std::size_t>(choices.projects[i] - 1)] = static_cast<int>(wishes.size() + i);

    long long bonus = placement_bonus(input);
    std::vector<bool> start_open = starting_choice(input, minimums, open);
    OptimumResult start = *allocation_for(input, minimums, start_open);
    std::vector<bool> placeable(input.wishes.size(), false);
    for (const WishPlace& wish : wishes) placeable[static_cast<std::size_t>(wish.student)] = true;
    int placeable_count = static_cast<int>(std::count(placeable.begin(), placeable.end(), true));

    MinimumsResult result{start, std::vector<bool>(projects), true, 0, 0};
    if (!wishes.empty()) {
        MixedProgramme model = programme(input, minimums, open, wishes, choices, bonus);
        CbcProblem cbc;
        Cbc_loadProblem(cbc.model, static_cast<int>(model.objective.size()), static_cast<int>(model.row_lower.size()),
                        model.starts.data(), model.rows.data(), model.values.data(), model.column_lower.data(),
                        model.column_upper.data(), model.objective.data(), model.row_lower.data(),
                        model.row_upper.data());
        for (std::size_t i = 0; i < choices.projects.size(); ++i)
            Cbc_setInteger(cbc.model, static_cast<int>(wishes.size() + i));
        std::vector<double> start_values = columns_of(start, start_open, wishes, choices);
        std::vector<int> indices(start_values.size());
        for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(i);
        Cbc_setMIPStartI(cbc.model, static_cast<int>(indices.size()), indices.data(), start_values.data());
        Cbc_setLogLevel(cbc.model, 0);
        Cbc_setParameter(cbc.model, "slogLevel", "0");  // the LP solver's own messages too
        Cbc_setMaximumSeconds(cbc.model, std::max(0.01, time_limit_seconds));
        Cbc_solve(cbc.model);

        // The flow settles the placements for the projects the search opened.
        const double* found = Cbc_bestSolution(cbc.model);
        if (found != nullptr) {
            std::vector<bool> found_open = open;
            for (std::size_t i = 0; i < choices.projects.size(); ++i)
                found_open[static_cast<std::size_t>(choices.projects[i] - 1)] = found[wishes.size() + i] > 0.5;
            std::optional<OptimumResult> allocation = allocation_for(input, minimums, found_open);
            if (allocation &&
                loss(*allocation, placeable_count, bonus) < loss(result.allocation, placeable_count, bonus)) {
                result.allocation = *allocation;
            }
        }
        double best = loss(result.allocation, placeable_count, bonus),
               offset = static_cast<double>(bonus) * placeable_count;
        double bound = Cbc_getBestPossibleObjValue(cbc.model) + offset;
        bool holds_proven = Cbc_isProvenOptimal(cbc.model) != 0 && best <= Cbc_getObjValue(cbc.model) + offset + 0.5;
        // The objective is whole, so a bound less than one below is as good as
        // proof; and nothing is below no loss at all.
        result.proven_optimal = holds_proven || bound > best - 1 + 1e-6 || best <= 0;
        if (!result.proven_optimal)  // no bound yet: as far as can be
            result.gap = std::isfinite(bound) ? std::clamp((best - bound) / best, 0.0, 1.0) : 1.0;
    }
    // An empty project does not take place either.
    std::vector<int> members(projects, 0);
    for (int project : result.allocation.project_of)
        if (project > 0) ++members[static_cast<std::size_t>(project - 1)];
    for (std::size_t p = 0; p < projects; ++p) result.takes_place[p] = members[p] > 0;
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return result;
}
