/*
 * Keeps the cells of the text screen and clips at its edges. put and fill write through set_cell,
 * which drops what lies outside, so text may start left of the screen or run past its right edge.
 */
#include "console/screen.h"

#include "text/cp437.h"

Screen::Screen() {
    clear(7);
}

void Screen::put(int row, int column, const Text& text, std::uint8_t attr) {
    for (std::size_t i = 0; i < text.size(); ++i)
        set_cell(row, column + static_cast<int>(i), Cell{static_cast<unsigned char>(text[i]), attr});
}

void Screen::fill(int row, int column, int count, unsigned char ch, std::uint8_t attr) {
    for (int i = 0; i < count; ++i) set_cell(row, column + i, Cell{ch, attr});
}

void Screen::clear(std::uint8_t attr) {
    for (auto& line : cells_) line.fill(Cell{' ', attr});
}

Cell Screen::cell(int row, int column) const {
    return inside(row, column) ? cells_[row - 1][column - 1] : Cell{};
}

void Screen::set_cell(int row, int column, Cell cell) {
    if (inside(row, column)) cells_[row - 1][column - 1] = cell;
}

Text Screen::text(int row, int column, int length) const {
    Text out;
    // Cells outside read as blanks, so the result has the full length: 5 cells from column 79 give
    // two real ones and three blanks.
    for (int i = 0; i < length; ++i) out += static_cast<char>(cell(row, column + i).ch);
    return out;
}

Text Screen::row_text(int row) const {
    return text(row, 1, kColumns);
}

std::string Screen::dump() const {
    std::string out;
    for (int row = 1; row <= kRows; ++row) out += cp437::to_utf8(row_text(row)) + "\n";
    return out;
}
