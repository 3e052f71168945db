#pragma once
// "sort": SCHUELER.SRT for a school of any size, in the order of one of the
// three modes of "Schülerdaten sortieren", byte for byte as that writes it,
// or in German dictionary order.
#include <ostream>

#include "data/student_order.h"
#include "files/clock.h"
#include "tool/school/school.h"

int run_sort(Drives& drives, const School& school, SortMode mode, bool german, DateTime at, std::ostream& out);
