#pragma once
// The orders the students can be sorted in, without moving any record: the
// keys of the three modes, compared byte by byte in code page 437, and the
// German dictionary order a class list is expected in.
#include <vector>

#include "data/student_record.h"
#include "text/cp437.h"

enum class SortMode { Name, Class, FirstName };

// SELVA-TRIX's own sort holds at most this many students.
inline constexpr int kSortLimit = 800;

// The three name fields as stored, 51 characters, in the order of the mode.
Text sort_key(const StudentRecord& student, SortMode mode);

// Sorts index[0 .. n-1] (student numbers 1..n) by keys[number - 1]: the
// iterative quicksort with the middle entry as pivot and an explicit stack
// of (low, high) pairs. Only index entries move; equal keys end up in the
// order the partitioning leaves them.
void sort_index(const std::vector<Text>& keys, std::vector<int>& index);

// The key of the German dictionary order (DIN 5007, variant 1): case
// ignored, ä ö ü as a o u, ß as ss, other accented letters as their base
// letter; each field without its trailing blanks and closed by a byte below
// the blank, so a shorter name still comes first. The class field keeps its
// leading blanks, so 7c still comes before 10a.
Text german_sort_key(const StudentRecord& student, SortMode mode);

// The student numbers 1..n in sorted order: by the byte keys and the
// quicksort above, or German, with ties broken by the byte keys and then by
// the record number.
std::vector<int> sorted_students(const std::vector<StudentRecord>& students, SortMode mode, bool german);
