#pragma once
// A table for a spreadsheet: a header row and rows of cells, text in UTF-8
// or whole numbers; written as CSV or as an XLSX workbook.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

using Cell = std::variant<std::string, long>;  // text (UTF-8) or a number

struct Sheet {
    std::string name;  // the worksheet's name
    std::vector<std::string> header;
    std::vector<std::vector<Cell>> rows;
};

enum class SheetFormat { Csv, Xlsx };

// Whether a spreadsheet would read the text as a formula: it begins with
// "=", "+", "-" or "@".
inline bool starts_like_formula(std::string_view text) {
    return !text.empty() && std::string_view("=+-@").find(text.front()) != std::string_view::npos;
}

// UTF-8 with a byte order mark (so spreadsheets read the umlauts), semicolons
// between the fields, CR LF line ends; fields quoted where they must be, and
// text that begins like a formula behind an apostrophe.
std::string csv_text(const Sheet& sheet);

// Writes the sheet to `file`, as XLSX (header row frozen, the columns as wide
// as their widest cell) or CSV, through a temporary file and a rename so that
// a failure leaves the file as it was; a link is followed to the file it
// names, a device, a FIFO or /dev/stdout written through (output_file.h).
// Without a file the sheet goes to `out` as CSV.
void write_sheet(const Sheet& sheet, SheetFormat format, const std::optional<std::filesystem::path>& file,
                 std::ostream& out);
