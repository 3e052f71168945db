#include "data/number_field.h"

std::string decimal_text(long value) {
    return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

std::string number_field(long value, int width) {
    std::string digits = decimal_text(value);
    auto size = static_cast<std::size_t>(width);
    if (digits.size() >= size) return digits.substr(digits.size() - size);
    return std::string(size - digits.size(), ' ') + digits;
}

std::string left_number(long value, int width) { return pad_right(std::to_string(value), static_cast<std::size_t>(width)); }
