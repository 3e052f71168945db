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

// The choice that keeps every minimum of a flow at once: the projects it
// leaves below their minimum cancelled (their students are left out), the
// other ones with a choice to make cancelled when empty and else taking
// place, at their minimum already.
std::vector<Choice> settled(std::vector<Choice> choices, const std::vector<int>& minimums, const OptimumResult& flow) {
    std::vector<int> count = members(flow, choices.size());
    for (auto [share, p] : below_minimum(count, minimums, choices)) choices[p] = Choice::Cancelled;
    for (std::size_t p = 0; p < choices.size(); ++p)
        if (choices[p] == Choice::Undecided && minimums[p] > 1)
            choices[p] = count[p] == 0 ? Choice::Cancelled : Choice::TakesPlace;
    return choices;
}

// The fuller half (at least one) held at their minimum, drawing students
// from their second and third wishes and from the unplaced; where no flow
// can hold them all, the emptiest one is cancelled instead, whose flow
// the next round solves.
std::optional<OptimumResult> hold_fuller_half(const OptimumInput& input, const std::vector<int>& minimums,
                                              std::vector<Choice>& choices,
                                              const std::vector<std::pair<double, std::size_t>>& below) {
    std::vector<Choice> held = choices;
    for (std::size_t i = below.size() - std::max<std::size_t>(1, below.size() / 2); i < below.size(); ++i)
        held[below[i].second] = Choice::TakesPlace;
    std::optional<OptimumResult> flow = allocation_for(input, minimums, held);
    if (flow)
        choices = held;
    else
        choices[below.front().second] = Choice::Cancelled;
    return flow;
}

// A better start, while there is time: round after round until the flow
// keeps every minimum; that flow is then the best allocation of its
// choices. One flow per round: the fuller half held, or after a round that
// could not hold them, the flow with the emptiest one cancelled.
std::optional<OptimumResult> filled_start(const OptimumInput& input, const std::vector<int>& minimums,
                                          std::vector<Choice> choices, std::optional<OptimumResult> flow,
                                          double time_limit_seconds, SearchClock& clock, int& steps) {
    for (;;) {
        std::vector<std::pair<double, std::size_t>> below;
        if (flow) {
            below = below_minimum(members(*flow, choices.size()), minimums, choices);
            if (below.empty()) return flow;
        }
        if (clock.seconds() >= time_limit_seconds) return std::nullopt;
        ++steps;
        if (!flow) {
            flow = allocation_for(input, minimums, choices);
            if (!flow) return std::nullopt;
            continue;
        }
        std::sort(below.begin(), below.end());
        flow = hold_fuller_half(input, minimums, choices, below);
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

// The project to decide next: of those below their minimum, the one whose
// students times those it lacks is largest. Cancelling it moves the first,
// holding it draws the second, so both children's bounds move far.
std::size_t project_to_decide(const std::vector<std::pair<double, std::size_t>>& below, const std::vector<int>& count,
                              const std::vector<int>& minimums) {
    auto moved = [&](std::size_t p) { return static_cast<long long>(count[p]) * (minimums[p] - count[p]); };
    std::size_t chosen = below.front().second;
    for (auto [share, p] : below)
        if (moved(p) > moved(chosen)) chosen = p;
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

    // The flow of the undecided choices bounds every allocation; it is solved whatever the time.
    OptimumResult root_flow = *allocation_for(input, minimums, root);
    MinimumsResult result;
    result.steps = 1;
    // The start, whatever the time: the projects below their minimum in that flow cancelled.
    result.allocation = *allocation_for(input, minimums, settled(root, minimums, root_flow));
    ++result.steps;
    long long best = loss(result.allocation, placeable_count, bonus);
    if (std::optional<OptimumResult> filled =
            filled_start(input, minimums, root, root_flow, time_limit_seconds, clock, result.steps)) {
        if (long long found = loss(*filled, placeable_count, bonus); found < best) {
            result.allocation = *filled;
            best = found;
        }
    }

    std::priority_queue<Node, std::vector<Node>, Later> nodes;
    int made = 0;
    // An allocation that keeps every minimum is the best below its node; else
    // the node's choices are split on a project below its minimum.
    auto examine = [&](const std::vector<Choice>& choices, const OptimumResult& flow, int depth) {
        long long found = loss(flow, placeable_count, bonus);
        if (found >= best) return;
        std::vector<int> count = members(flow, projects);
        std::vector<std::pair<double, std::size_t>> below = below_minimum(count, minimums, choices);
        if (below.empty()) {
            result.allocation = flow;
            best = found;
            return;
        }
        std::size_t p = project_to_decide(below, count, minimums);
        for (Choice choice : {Choice::TakesPlace, Choice::Cancelled}) {
            Node child{found, depth + 1, made++, choices};
            child.choices[p] = choice;
            nodes.push(std::move(child));
        }
    };
    examine(root, root_flow, 0);
    while (!nodes.empty() && nodes.top().bound < best && clock.seconds() < time_limit_seconds) {
        Node node = nodes.top();
        nodes.pop();
        std::optional<OptimumResult> flow = allocation_for(input, minimums, node.choices);
        ++result.steps;
        if (flow) examine(node.choices, *flow, node.depth);
    }
    long long bound = nodes.empty() ? best : std::min(best, nodes.top().bound);
    result.proven_optimal = bound >= best;
    if (!result.proven_optimal)
        result.gap = bound > 0 ? static_cast<double>(best - bound) / static_cast<double>(bound)
                               : std::numeric_limits<double>::infinity();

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
