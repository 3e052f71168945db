#pragma once
// The allocation on plain tables: the twelve rules that place one student,
// freeing a place where his wishes are full by moving placed students one or
// two steps down their own wishes, and the two closing exchange passes. The
// tables hold 16-bit entries; project 0 is a real row with no room, so a wish
// of 0 never places anybody and never offers anybody to move.
#include <array>
#include <cstdint>
#include <vector>

using TableEntry = std::int16_t;

struct AllocationTables {
    // `maximums` holds the maximum of projects 1..P in order.
    AllocationTables(const std::vector<TableEntry>& maximums, int student_count);

    std::vector<TableEntry> maximum_table;              // projects 0..P; entry 0 is 0
    TableEntry place_bound = 0;                         // the largest maximum, 0 if none is above 0
    std::vector<std::array<TableEntry, 3>> wish_table;  // students 1..N; row 0 unused
    std::vector<TableEntry> placed_count;               // projects 0..P
    std::vector<TableEntry> member_list;                // P + 1 rows of place_bound places

    int project_count() const { return static_cast<int>(maximum_table.size()) - 1; }
    int student_count() const { return static_cast<int>(wish_table.size()) - 1; }

    // A wish outside 0..P counts as no wish.
    void set_wishes(int student, long first, long second, long third);
    int choice(int student, int number) const { return wish_table[student][number - 1]; }

    bool has_room(int project) const { return placed_count[project] < maximum_table[project]; }
    TableEntry member(int project, int place) const { return member_list[index(project, place)]; }
    TableEntry& member(int project, int place) { return member_list[index(project, place)]; }
    // Appends the student at place placed_count + 1 of the project.
    void place_in(int student, int project);

  private:
    std::size_t index(int project, int place) const {
        return static_cast<std::size_t>(project) * static_cast<std::size_t>(place_bound) +
               static_cast<std::size_t>(place - 1);
    }
};

// Tries the twelve rules in their order and returns the number of the one
// that placed the student; 0 when he has no first choice or no rule places him.
int place_student(AllocationTables& tables, int student);

// Pass 1: two students who each sit by their second choice in the other's
// first choice change places. Pass 2: the same one choice further down.
void exchange_second_choices(AllocationTables& tables);
void exchange_third_choices(AllocationTables& tables);
