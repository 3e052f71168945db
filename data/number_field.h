#pragma once
// Numbers in record fields are decimal text, right-aligned: the digits with
// one leading blank, padded on the left, then cut to the width from the
// right. They read back by their numeric value; blank or NUL reads as 0.
#include <string>
#include <string_view>

#include "text/cp437.h"

Text number_field(long value, int width);

// A number as decimal text with its leading blank (none before a minus sign).
Text decimal_text(long value);

// The digits of a number left-aligned in a field of the width (as forms show them).
Text left_number(long value, int width);

inline long field_value(std::string_view field) {
    return numeric_value(field);
}
