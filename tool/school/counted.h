#pragma once
// Counts in the tool's sentences, with the noun in the number it needs.
#include <string>
#include <string_view>

// "1 Zeile", "7 Zeilen".
inline std::string counted(long count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// "1 Schülerin oder Schüler", "792 Schülerinnen und Schüler".
inline std::string students_counted(long count) {
    return counted(count, "Schülerin oder Schüler", "Schülerinnen und Schüler");
}

// After "von", "mit": "1 Schülerin oder Schüler" stays, "792 Schülerinnen und Schülern".
inline std::string students_counted_dative(long count) {
    return counted(count, "Schülerin oder Schüler", "Schülerinnen und Schülern");
}
