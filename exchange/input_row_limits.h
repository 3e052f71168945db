#pragma once
// What a row of an import file may hold: class and project lists have short
// cells and few columns, so a file beyond these is no such list, and stops
// being read before it fills the memory.
#include <cstddef>
#include <string_view>

#include "platform/utf8.h"

// Characters of one cell.
inline constexpr std::size_t kLongestCell = 400;
// Cells of one row that are kept; filled ones beyond refuse the row.
inline constexpr std::size_t kMostFields = 64;

inline constexpr std::string_view kLongCellText =
    "Ein Feld ist länger als 400 Zeichen; so lange Felder hat keine Klassen- oder Projektliste.";
