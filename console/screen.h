#pragma once
// The PC text screen: 25 rows of 80 cells, each a CP437 byte and an attribute
// (foreground bits 0-3, background bits 4-6, blink bit 7), and the cursor.
// Rows and columns are counted from 1, as the programs count them.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "text/cp437.h"

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;

struct Cell {
    unsigned char ch = ' ';
    std::uint8_t attr = 7;
    bool operator==(const Cell&) const = default;
};
// Rows of cells compare as memory.
static_assert(std::has_unique_object_representations_v<Cell>);

using CellRow = std::array<Cell, kColumns>;

struct Cursor {
    int row = 1;
    int column = 1;
    bool visible = false;
    int first_scan_line = 6;
    int last_scan_line = 7;
    bool operator==(const Cursor&) const = default;
};

class Screen {
  public:
    Screen();

    // Writes text from (row, column) in the attribute; cells beyond the
    // screen are clipped, never wrapped.
    void put(int row, int column, const Text& text, std::uint8_t attr);
    void fill(int row, int column, int count, unsigned char ch, std::uint8_t attr);
    void clear(std::uint8_t attr);

    Cell cell(int row, int column) const;
    void set_cell(int row, int column, Cell cell);
    // The cells of a row, 1 to kRows.
    const CellRow& cells(int row) const { return cells_[static_cast<std::size_t>(row - 1)]; }

    Cursor cursor;

    // Read-back for tests and dumps.
    Text text(int row, int column, int length) const;
    Text row_text(int row) const;
    std::uint8_t attr(int row, int column) const { return cell(row, column).attr; }
    std::string dump() const;  // 25 UTF-8 lines

    bool operator==(const Screen&) const = default;

  private:
    static bool inside(int row, int column) { return row >= 1 && row <= kRows && column >= 1 && column <= kColumns; }
    std::array<CellRow, kRows> cells_{};
};
