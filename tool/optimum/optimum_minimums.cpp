#include "tool/optimum/optimum_minimums.h"

#include <algorithm>
#include <limits>
#include <queue>
#include <stdexcept>

namespace {

// What the search has settled for a project.
enum class Choice : signed char { Cancelled = -1, Undecided = 0, TakesPlace = 1 };

// The students left unplaced, each weighed above all rank costs, plus the
// rank costs: a whole number, so a bound less than one below is as good as
// proof.
long long loss(const OptimumResult& result, int placeable, long long bonus) {
    return bonus * (placeable - result.placed) + result.cost;
}

// The flow with the cancelled projects closed and the ones that take place
// holding at least their minimum; none when that cannot be. The undecided
// ones take whoever comes, so this bounds every allocation the choices
// leave open.
std::optional<OptimumResult> allocation_for(const OptimumInput& input, const std::vector<int>& minimums,
                                            const std::vector<Choice>& choices) {
    OptimumInput bounded = input;
    bounded.lowest.assign(input.maximums.size(), 0);
    for (std::size_t p = 0; p < choices.size(); ++p) {
        if (choices[p] == Choice::Cancelled) bounded.maximums[p] = 0;
        if (choices[p] == Choice::TakesPlace) bounded.lowest[p] = minimums[p];
    }
    return optimum_allocation_within(bounded);
}

std::vector<int> members(const OptimumResult& result, std::size_t projects) {
    std::vector<int> count(projects, 0);
    for (int project : result.project_of)
        if (project > 0) ++count[static_cast<std::size_t>(project - 1)];
    return count;
}

// The undecided projects of a choice the flow leaves below their minimum,
// as (share of the minimum, project index).
std::vector<std::pair<double, std::size_t>> below_minimum(const std::vector<int>& count,
                                                          const std::vector<int>& minimums,
                                                          const std::vector<Choice>& choices) {
    std::vector<std::pair<double, std::size_t>> below;
    for (std::size_t p = 0; p < choices.size(); ++p)
        if (choices[p] == Choice::Undecided && count[p] > 0 && count[p] < minimums[p])
            below.push_back({static_cast<double>(count[p]) / minimums[p], p});
    return below;
}

// A first choice that keeps every minimum: the flow, and of the projects it
// leaves below their minimum the emptier half cancelled, round after round,
// so that the students of the cancelled ones can fill the others; once the
// time is up, all of them at once. Then every project with a choice to make
// is empty (cancelled) or at its minimum (takes place).
std::vector<Choice> starting_choice(const OptimumInput& input, const std::vector<int>& minimums,
                                    std::vector<Choice> choices, double time_limit_seconds, SearchClock& clock,
                                    int& steps) {
    for (;;) {
        std::vector<int> count = members(*allocation_for(input, minimums, choices), choices.size());
        ++steps;
        std::vector<std::pair<double, std::size_t>> below = below_minimum(count, minimums, choices);
        if (below.empty()) {
            for (std::size_t p = 0; p < choices.size(); ++p)
                if (choices[p] == Choice::Undecided && minimums[p] > 1)
                    choices[p] = count[p] == 0 ? Choice::Cancelled : Choice::TakesPlace;
            return choices;
        }
        std::sort(below.begin(), below.end());
        std::size_t cancelled = clock.seconds() >= time_limit_seconds ? below.size() : (below.size() + 1) / 2;
        for (std::size_t i = 0; i < cancelled; ++i) choices[below[i].second] = Choice::Cancelled;
    }
}

// A node of the search: its choices, and the loss its parent's flow proved
// for every allocation below it.
struct Node {
    long long bound;
    int depth;
    int order;  // equal nodes in the order they were made: the same tables, the same search
    std::vector<Choice> choices;
};

// The lowest bound first; among equals the deepest, which ends sooner.
struct Later {
    bool operator()(const Node& a, const Node& b) const {
        if (a.bound != b.bound) return a.bound > b.bound;
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.order > b.order;
    }
};

// The project to decide next: of those below their minimum, the one with
// the most students, whose cancellation moves the most.
std::size_t project_to_decide(const std::vector<std::pair<double, std::size_t>>& below, const std::vector<int>& count) {
    std::size_t chosen = below.front().second;
    for (auto [share, p] : below)
        if (count[p] > count[chosen]) chosen = p;
    return chosen;
}

}  // namespace

MinimumsResult optimum_with_minimums(const OptimumInput& input, const std::vector<int>& minimums,
                                     double time_limit_seconds, SearchClock& clock) {
    const std::size_t projects = input.maximums.size();
    if (minimums.size() != projects) throw std::logic_error("one minimum per project");

    // A project fewer students wish than its minimum can never take place.
    std::vector<WishPlace> wishes = wish_places(input);
    std::vector<int> wished(projects, 0);
    for (const WishPlace& wish : wishes) ++wished[static_cast<std::size_t>(wish.project - 1)];
    std::vector<Choice> root(projects, Choice::Undecided);
    for (std::size_t p = 0; p < projects; ++p)
        if (minimums[p] > std::max(0, input.maximums[p]) || (minimums[p] > 1 && wished[p] < minimums[p]))
            root[p] = Choice::Cancelled;

    std::vector<bool> placeable(input.wishes.size(), false);
    for (const WishPlace& wish : wishes) placeable[static_cast<std::size_t>(wish.student)] = true;
    const int placeable_count = static_cast<int>(std::count(placeable.begin(), placeable.end(), true));
    const long long bonus = placement_bonus(input);

    MinimumsResult result;
    result.allocation = *allocation_for(
        input, minimums, starting_choice(input, minimums, root, time_limit_seconds, clock, result.steps));
    long long best = loss(result.allocation, placeable_count, bonus);

    std::priority_queue<Node, std::vector<Node>, Later> nodes;
    int made = 0;
    nodes.push({std::numeric_limits<long long>::min(), 0, made++, root});
    bool root_solved = false;
    while (!nodes.empty() && nodes.top().bound < best) {
        // The root's flow is the first bound, so it is solved whatever the time.
        if (root_solved && clock.seconds() >= time_limit_seconds) break;
        Node node = nodes.top();
        nodes.pop();
        std::optional<OptimumResult> flow = allocation_for(input, minimums, node.choices);
        ++result.steps;
        root_solved = true;
        if (!flow) continue;
        long long found = loss(*flow, placeable_count, bonus);
        if (found >= best) continue;
        std::vector<int> count = members(*flow, projects);
        std::vector<std::pair<double, std::size_t>> below = below_minimum(count, minimums, node.choices);
        if (below.empty()) {
            result.allocation = *flow;
            best = found;
            continue;
        }
        std::size_t p = project_to_decide(below, count);
        for (Choice choice : {Choice::TakesPlace, Choice::Cancelled}) {
            Node child{found, node.depth + 1, made++, node.choices};
            child.choices[p] = choice;
            nodes.push(std::move(child));
        }
    }
    long long bound = nodes.empty() ? best : std::min(best, nodes.top().bound);
    result.proven_optimal = bound >= best;
    result.gap = result.proven_optimal || best <= 0 ? 0 : static_cast<double>(best - bound) / static_cast<double>(best);

    result.takes_place.assign(projects, false);
    std::vector<int> count = members(result.allocation, projects);
    for (std::size_t p = 0; p < projects; ++p) result.takes_place[p] = count[p] > 0;
    result.seconds = clock.seconds();
    return result;
}

MinimumsResult optimum_with_minimums(const OptimumInput& input, const std::vector<int>& minimums,
                                     double time_limit_seconds) {
    SteadySearchClock clock;
    return optimum_with_minimums(input, minimums, time_limit_seconds, clock);
}
