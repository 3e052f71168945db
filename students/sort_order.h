#pragma once
// The sorted order of the students, kept in SCHUELER.SRT without moving any
// record. The printed lists run these stages themselves.
#include <string>
#include <vector>

#include "shell/selvatrix.h"

enum class SortMode { Name, Class, FirstName };

// The in-memory sort holds at most this many students.
inline constexpr int kSortLimit = 800;

// True, after the " Problem " window, when there are too many students to sort.
bool sort_limit_exceeded(Selvatrix& app);

// Stages 1 to 3 with their windows: loads the keys, sorts, writes
// SCHUELER.SRT record by record (records beyond the count stay).
void write_sort_order(Selvatrix& app, SortMode mode);

// Sorts index[0 .. n-1] (student numbers 1..n) by keys[number - 1]: the
// iterative quicksort with the middle entry as pivot and an explicit stack
// of (low, high) pairs. Only index entries move; equal keys end up in the
// order the partitioning leaves them.
void sort_index(const std::vector<Text>& keys, std::vector<int>& index);
