#pragma once
// The random order in which the allocation takes the students.
#include <vector>

#include "allocation/ladder.h"
#include "console/random.h"

// The processing order: entries 1..N (entry 0 unused): every permutation of the
// student numbers equally likely. Entry i is drawn from a pool of the numbers
// not yet taken; the pool's last number fills the gap.
std::vector<TableEntry> processing_order(int student_count, Random& random);
