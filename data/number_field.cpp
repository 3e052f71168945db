/*
 * Formats numbers as decimal text for record fields and forms.
 */
#include "data/number_field.h"

Text decimal_text(long value) {
    return value < 0 ? decimal(value) : " "_cp + decimal(value);
}

Text number_field(long value, int width) {
    Text digits = decimal_text(value);
    auto size = static_cast<std::size_t>(width);
    // The rightmost characters win: 12 in width 2 loses only its leading blank, while 123 becomes
    // "23".
    if (digits.size() >= size) return digits.substr(digits.size() - size);
    return Text(size - digits.size(), ' ') + digits;
}

Text left_number(long value, int width) {
    return pad_right(decimal(value), static_cast<std::size_t>(width));
}
