#pragma once
// The sorted order of the students, kept in SCHUELER.SRT without moving any
// record. The printed lists run these stages themselves.
#include <string>
#include <vector>

#include "data/student_order.h"
#include "shell/selvatrix.h"

// True, after the " Problem " window, when there are too many students to sort.
bool sort_limit_exceeded(Selvatrix& app);

// Stages 1 to 3 with their windows: loads the keys, sorts, writes
// SCHUELER.SRT record by record (records beyond the count stay).
void write_sort_order(Selvatrix& app, SortMode mode);
