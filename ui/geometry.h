#pragma once
#include "text/rounding.h"

// (total - length) / 2 + 1, rounded: the column that centres a length in total columns.
inline int rounded_centre_column(int total, int length) {
    return round_half_even_of_twice(total - length + 2);
}
