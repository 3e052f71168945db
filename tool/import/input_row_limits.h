#pragma once
// What a row of an import file may hold: class and project lists have short
// cells and few columns, so a file beyond these is no such list, and stops
// being read before it fills the memory.
#include <cstddef>
#include <string_view>

#include "text/utf8.h"

// Characters of one cell.
inline constexpr std::size_t kLongestCell = 400;
// Cells of one row that are kept; filled ones beyond refuse the row.
inline constexpr std::size_t kMostFields = 64;

// A cell of nothing but blanks and tabs counts as empty.
inline bool blank_cell(std::string_view cell) {
    return cell.find_first_not_of(" \t") == std::string_view::npos;
}
inline bool too_long_cell(std::string_view cell) {
    return utf8::characters(cell) > kLongestCell;
}

inline constexpr std::string_view kLongCellText =
    "Ein Feld ist länger als 400 Zeichen; so lange Felder hat keine Klassen- oder Projektliste.";
