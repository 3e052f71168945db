#include "allocation/ladder.h"

#include <algorithm>
#include <utility>

namespace {

// The three shapes of rule. Direct: the student's own choice has room.
// Displace: a student t sitting there by choice `by` moves to his choice `to`.
// Chain: a student a sitting there by choice 1 moves to his choice 2, q, after
// a student b sitting in q by choice `by` has moved to his choice `to`.
enum class Shape { Direct, Displace, Chain };

struct Rule {
    Shape shape;
    int gets;  // the choice of the student that he is placed in
    int by = 0;
    int to = 0;
};

constexpr std::array<Rule, 12> kRules = {{
    {Shape::Direct, 1},
    {Shape::Direct, 2},
    {Shape::Displace, 1, 1, 2},
    {Shape::Displace, 2, 1, 2},
    {Shape::Chain, 1, 1, 2},
    {Shape::Chain, 2, 1, 2},
    {Shape::Direct, 3},
    {Shape::Displace, 1, 1, 3},
    {Shape::Chain, 1, 2, 3},
    {Shape::Displace, 3, 1, 2},
    {Shape::Displace, 2, 2, 3},
    {Shape::Chain, 2, 2, 3},
}};

// The first place of the project whose student sits there by choice `by`
// and whose choice `to` has room; 0 when there is none.
int movable_place(const AllocationTables& t, int project, int by, int to) {
    for (int place = 1; place <= t.placed_count[project]; ++place) {
        int student = t.member(project, place);
        if (t.choice(student, by) == project && t.has_room(t.choice(student, to))) return place;
    }
    return 0;
}

bool displace(AllocationTables& t, int student, int project, int by, int to) {
    int place = movable_place(t, project, by, to);
    if (place == 0) return false;
    int moved = t.member(project, place);
    t.place_in(moved, t.choice(moved, to));
    t.member(project, place) = static_cast<TableEntry>(student);
    return true;
}

bool chain(AllocationTables& t, int student, int project, int by, int to) {
    for (int place = 1; place <= t.placed_count[project]; ++place) {
        int a = t.member(project, place);
        if (t.choice(a, 1) != project) continue;
        int q = t.choice(a, 2);
        int place_of_b = movable_place(t, q, by, to);
        if (place_of_b == 0) continue;
        int b = t.member(q, place_of_b);
        t.place_in(b, t.choice(b, to));
        t.member(q, place_of_b) = static_cast<TableEntry>(a);
        t.member(project, place) = static_cast<TableEntry>(student);
        return true;
    }
    return false;
}

bool apply(AllocationTables& t, const Rule& rule, int student) {
    int project = t.choice(student, rule.gets);
    switch (rule.shape) {
        case Shape::Direct:
            if (!t.has_room(project)) return false;
            t.place_in(student, project);
            return true;
        case Shape::Displace:
            return displace(t, student, project, rule.by, rule.to);
        case Shape::Chain:
            return chain(t, student, project, rule.by, rule.to);
    }
    return false;
}

// A student at place j of p sitting there by choice `sits` changes places
// with the first student of q = his choice `better` who sits in q by choice
// `sits` and whose choice `better` is p.
void exchange(AllocationTables& t, int sits, int better) {
    for (int p = 1; p <= t.project_count(); ++p) {
        for (int j = 1; j <= t.placed_count[p]; ++j) {
            int a = t.member(p, j);
            if (t.choice(a, sits) != p) continue;
            int q = t.choice(a, better);
            for (int m = 1; m <= t.placed_count[q]; ++m) {
                int b = t.member(q, m);
                if (t.choice(b, sits) == q && t.choice(b, better) == p) {
                    std::swap(t.member(p, j), t.member(q, m));
                    break;
                }
            }
        }
    }
}

}  // namespace

AllocationTables::AllocationTables(const std::vector<TableEntry>& maximums, int student_count) {
    maximum_table.reserve(maximums.size() + 1);
    maximum_table.push_back(0);
    maximum_table.insert(maximum_table.end(), maximums.begin(), maximums.end());
    for (TableEntry maximum : maximums) place_bound = std::max(place_bound, maximum);
    wish_table.assign(static_cast<std::size_t>(std::max(student_count, 0)) + 1, {0, 0, 0});
    placed_count.assign(maximum_table.size(), 0);
    member_list.assign(maximum_table.size() * static_cast<std::size_t>(place_bound), 0);
}

void AllocationTables::set_wishes(int student, long first, long second, long third) {
    auto valid = [this](long wish) -> TableEntry {
        return wish >= 0 && wish <= project_count() ? static_cast<TableEntry>(wish) : 0;
    };
    wish_table[student] = {valid(first), valid(second), valid(third)};
}

void AllocationTables::place_in(int student, int project) {
    ++placed_count[project];
    member(project, placed_count[project]) = static_cast<TableEntry>(student);
}

int place_student(AllocationTables& tables, int student) {
    if (student < 1 || student > tables.student_count() || tables.choice(student, 1) == 0) return 0;
    for (std::size_t rule = 0; rule < kRules.size(); ++rule)
        if (apply(tables, kRules[rule], student)) return static_cast<int>(rule) + 1;
    return 0;
}

void exchange_second_choices(AllocationTables& tables) {
    exchange(tables, 2, 1);
}

void exchange_third_choices(AllocationTables& tables) {
    exchange(tables, 3, 2);
}
