#pragma once
// Key steps for the project form and the expected bytes of project records,
// spelled out field by field.
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "support/harness.h"

inline std::string padded(std::string_view utf8, std::size_t width) {
    std::string text = cp(utf8).bytes();
    text.resize(width, ' ');
    return text;
}

// `limits` as stored: grades in 2 characters each, participant numbers in 3.
inline std::string project_bytes(std::string_view topic, std::string_view leader, std::string_view limits,
                                 std::string_view allocated = "   ") {
    return padded(topic, 50) + padded(leader, 40) + std::string(limits) + std::string(allocated);
}

struct CursorAt {
    int row, column;
};

inline CursorAt cursor(const Harness& h) {
    return {h.screen().cursor.row, h.screen().cursor.column};
}
inline bool operator==(CursorAt a, CursorAt b) {
    return a.row == b.row && a.column == b.column;
}
inline std::ostream& operator<<(std::ostream& out, CursorAt at) {
    return out << "(" << at.row << ", " << at.column << ")";
}

// The editor positions of the form's fields.
inline constexpr CursorAt kTopic{11, 17}, kLeader{13, 25}, kLowest{15, 28}, kHighest{15, 35}, kMinimum{17, 40},
    kMaximum{17, 51};

// A text typed key by key, or one key.
using Step = std::variant<std::string, Key>;

inline void press(Harness& h, const std::vector<Step>& steps) {
    for (const Step& step : steps) std::visit([&](const auto& keys) { h.keys(keys); }, step);
}

// Fills the first `count` fields of a new form with valid values, each left with Enter.
inline void fill_fields(Harness& h, int count) {
    const char* values[] = {"T", "L", "7", "9", "1"};
    for (int i = 0; i < count; ++i) h.keys(values[i], Key::Enter);
}
