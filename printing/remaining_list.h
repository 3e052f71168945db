#pragma once
// The printed list of the students still without a project.
#include <vector>

#include "shell/selvatrix.h"

// `numbers`: their record numbers, ascending.
void print_remaining_list(Selvatrix& app, const RecordView& students, const std::vector<long>& numbers);
