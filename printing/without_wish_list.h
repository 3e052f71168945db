#pragma once
// The printed list of the students placed in a project that is none of
// their wishes.
#include <vector>

#include "shell/selvatrix.h"

// `numbers`: their record numbers, ascending.
void print_without_wish_list(Selvatrix& app, const RecordView& students, const std::vector<long>& numbers);
