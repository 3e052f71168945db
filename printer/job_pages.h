#pragma once
// A printer job's bytes laid out on sheets as a dot-matrix printer with the
// ESC/P codes would print them. Positions are in points (1/72 inch) of the
// printer: x from the left margin, y from the top of the sheet.
#include <cstddef>
#include <string_view>
#include <vector>

// One character as it lands on the paper.
struct PrintedCharacter {
    unsigned char code;  // code page 437
    double x, y;         // left edge and top of its line
    double advance;      // its width at its pitch, doubled in double width
    bool bold, italic, underline, double_width;
    int line, column;  // its place in the plain text of the sheet
};

struct PrintedPage {
    std::vector<PrintedCharacter> characters;
};

struct PaperLayout {
    // Characters the system lets through before it breaks a line itself:
    // 80, or 132 once a list has set the printer's line width.
    int line_width = 80;
    double printable_width = 8 * 72.0;  // 80 columns at 10 characters per inch
    double page_length = 11.66 * 72.0;  // what an A4 sheet holds between its margins
};

// The sheets of a job. Unknown bytes and escape sequences are skipped; a job
// cut short renders what it holds; a job that prints nothing is one blank sheet.
// A new sheet begins at a form feed, where a sheet is full, and at each of
// `sheet_starts` (byte offsets where a new sheet was put in) that finds
// something printed on the sheet before it.
std::vector<PrintedPage> lay_out_job(std::string_view bytes, const PaperLayout& paper = {},
                                     const std::vector<std::size_t>& sheet_starts = {});
