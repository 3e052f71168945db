#pragma once
// The order in which the student lists print: SCHUELER.SRT as the last sort
// left it.
#include <vector>

#include "shell/selvatrix.h"

// The student of every place 1..N (index 0 is place 1). A place that reads
// 0 stands for the student of its own number. A stored order that names a
// student twice, or one beyond the student count (a stale file), is not
// used: the list then follows the record order, so every student prints once.
std::vector<int> print_order(Selvatrix& app);
