/*
 * Turns the tables into a flow network, solves it with LEMON's network simplex and reads the
 * placements back from the arcs. A unit of flow runs from the source over a student, one of his
 * wishes and its project to the sink, or straight from source to sink for a student left out. The
 * wish filter decides which arcs exist, and the bonus on them puts the number placed ahead of the
 * ranks.
 */
#include "tool/optimum/optimum_flow.h"

#include <lemon/network_simplex.h>
#include <lemon/smart_graph.h>

#include <algorithm>
#include <stdexcept>

namespace {

using Graph = lemon::SmartDigraph;
using Cost = long long;

struct WishArc {
    int student, project;
    Cost cost;
    Graph::Arc arc;
};

}  // namespace

long long placement_bonus(const OptimumInput& input) {
    long long highest = *std::max_element(input.costs.begin(), input.costs.end());
    // Costs 0, 1, 3 and 100 students give 301, while 100 third choices cost 300. Without students
    // it is 1.
    return highest * static_cast<long long>(input.wishes.size()) + 1;
}

std::vector<WishPlace> wish_places(const OptimumInput& input) {
    const int projects = static_cast<int>(input.maximums.size());
    std::vector<WishPlace> places;
    for (int s = 0; s < static_cast<int>(input.wishes.size()); ++s) {
        const std::array<int, 3>& wish = input.wishes[static_cast<std::size_t>(s)];
        // A first choice with a maximum of 0 passes here, so the student's later wishes still
        // count.
        if (wish[0] < 1 || wish[0] > projects) continue;
        for (int choice = 0; choice < 3; ++choice) {
            int p = wish[static_cast<std::size_t>(choice)];
            // Wishes 4, 4, 2 give project 4 as choice 0 and project 2 as choice 2: the later wish
            // does not move up a rank.
            bool better_before = std::find(wish.begin(), wish.begin() + choice, p) != wish.begin() + choice;
            if (p < 1 || p > projects || better_before || input.maximums[static_cast<std::size_t>(p - 1)] <= 0)
                continue;
            places.push_back({s, p, choice});
        }
    }
    return places;
}

std::optional<OptimumResult> optimum_allocation_within(const OptimumInput& input) {
    const int projects = static_cast<int>(input.maximums.size());
    const int students = static_cast<int>(input.wishes.size());
    OptimumResult result;
    result.project_of.assign(static_cast<std::size_t>(students), 0);

    Graph graph;
    Graph::ArcMap<int> capacity(graph), lower(graph, 0);
    Graph::ArcMap<Cost> cost(graph);
    Graph::Node source = graph.addNode(), sink = graph.addNode();
    auto add_arc = [&](Graph::Node from, Graph::Node to, int arc_capacity, Cost arc_cost) {
        Graph::Arc arc = graph.addArc(from, to);
        capacity.set(arc, arc_capacity);
        cost.set(arc, arc_cost);
        return arc;
    };

    const Cost bonus = placement_bonus(input);

    std::vector<Graph::Node> project_nodes;
    bool bounded_below = false;
    for (int p = 0; p < projects; ++p) {
        // Closed projects get a node too, so that index p - 1 fits every project.
        project_nodes.push_back(graph.addNode());
        int maximum = input.maximums[static_cast<std::size_t>(p)];
        int least = input.lowest.empty() ? 0 : input.lowest[static_cast<std::size_t>(p)];
        // Has to come before closed projects are skipped, since they get no arc that could carry
        // the bound.
        if (least > std::max(0, maximum)) return std::nullopt;
        if (maximum <= 0) continue;
        Graph::Arc arc = add_arc(project_nodes.back(), sink, maximum, 0);
        if (least > 0) {
            lower.set(arc, least);
            bounded_below = true;
        }
    }
    std::vector<WishArc> wish_arcs;
    int with_wishes = 0;
    Graph::Node student_node = source;
    int student = -1;
    for (const WishPlace& place : wish_places(input)) {
        // Relies on each student's places standing together; a second node for him would let him
        // be placed twice.
        if (place.student != student) {
            student = place.student;
            student_node = graph.addNode();
            add_arc(source, student_node, 1, 0);
            ++with_wishes;
        }
        Cost arc_cost = input.costs[static_cast<std::size_t>(place.choice)];
        // Two students and costs 0, 1, 3 make the bonus 7 and the arcs -7, -6, -4: two third
        // choices at -8 beat one first choice at -7.
        wish_arcs.push_back(
            {place.student, place.project, arc_cost,
             add_arc(student_node, project_nodes[static_cast<std::size_t>(place.project - 1)], 1, arc_cost - bonus)});
    }
    // Wide enough for every student, so without lower bounds a flow always exists.
    add_arc(source, sink, with_wishes, 0);  // the students left unplaced

    lemon::NetworkSimplex<Graph, int, Cost> simplex(graph);
    simplex.upperMap(capacity).costMap(cost).stSupply(source, sink, with_wishes);
    if (bounded_below) simplex.lowerMap(lower);
    auto outcome = simplex.run();
    // Only lower bounds can make this an ordinary answer; without them it is an error in the
    // network.
    if (outcome == lemon::NetworkSimplex<Graph, int, Cost>::INFEASIBLE && bounded_below) return std::nullopt;
    if (outcome != lemon::NetworkSimplex<Graph, int, Cost>::OPTIMAL)
        throw std::logic_error("the allocation flow has no optimum");
    for (const WishArc& wish : wish_arcs)
        if (simplex.flow(wish.arc) > 0) {
            result.project_of[static_cast<std::size_t>(wish.student)] = wish.project;
            ++result.placed;
            // The rank cost alone, without the bonus the arc carried.
            result.cost += static_cast<long>(wish.cost);
        }
    return result;
}

OptimumResult optimum_allocation(const OptimumInput& input) {
    if (!input.lowest.empty()) throw std::logic_error("an allocation with lowest counts may not exist");
    return *optimum_allocation_within(input);
}
