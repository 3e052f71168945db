/*
 * Reads an import file into rows whose cells follow the order of the known columns, whatever order
 * the file uses. The bytes are brought to one encoding and split into CSV rows; then the first row
 * is tested for column names, and the resulting order steers add_row() for each data row. Problems
 * with the file or its header throw a Refusal and end the import, whereas a problem in a single
 * data row is only recorded in table.refused, so the other rows still get through.
 */
#include "exchange/import_table.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "exchange/csv_input.h"
#include "exchange/refusal.h"
#include "exchange/sheet.h"

namespace fs = std::filesystem;

namespace {

// Columns a spreadsheet of ours or a school's may hold that no import needs.
constexpr std::string_view kPassedOver[] = {"nr", "nummer", "number", "no", "zugeteilt", "allocated", "teilnehmer"};

std::string read_file(const fs::path& file) {
    // Binary mode keeps line ends and all other bytes unaltered for the encoding and CSV steps.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Refusal(at_file(file.string(), "Die Datei lässt sich nicht öffnen."));
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) throw Refusal(at_file(file.string(), "Die Datei lässt sich nicht lesen."));
    return bytes.str();
}

std::string utf8_cell(const std::string& bytes, Encoding encoding) {
    return cp437::to_utf8(to_cp437(bytes, encoding).text);
}

// The key must already be reduced by column_key(), because the names are compared exactly.
std::optional<std::size_t> known_column(const std::string& key, const std::vector<ColumnSpec>& columns) {
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (std::find(columns[i].names.begin(), columns[i].names.end(), key) != columns[i].names.end()) return i;
    return std::nullopt;
}

bool passed_over(const std::string& key) {
    return std::find(std::begin(kPassedOver), std::end(kPassedOver), key) != std::end(kPassedOver);
}

// One known name is enough. A header lacking other columns is therefore still taken as a header,
// and header_order() can report what is missing instead of the row passing as data.
bool is_header(const CsvRow& row, Encoding encoding, const std::vector<ColumnSpec>& columns) {
    return std::any_of(row.fields.begin(), row.fields.end(), [&](const std::string& field) {
        return known_column(column_key(utf8_cell(field, encoding)), columns).has_value();
    });
}

// For each file column, the known column it holds, or none.
std::vector<std::optional<std::size_t>> header_order(const CsvRow& header, InputTable& table,
                                                     const std::vector<ColumnSpec>& columns) {
    std::vector<std::optional<std::size_t>> order;
    std::vector<bool> seen(columns.size(), false);
    for (const std::string& field : header.fields) {
        std::string name = utf8_cell(field, table.encoding);
        std::string key = column_key(name);
        std::optional<std::size_t> column = known_column(key, columns);
        // seen goes by column and not by spelling, so two different names for the same column are
        // refused as well.
        if (column && seen[*column])
            throw Refusal(at_line(table.file_name, header.line, "Die Spalte »" + name + "« steht zweimal da."));
        if (column) seen[*column] = true;
        if (!column && !key.empty() && !passed_over(key))
            table.notes.push_back(at_line(table.file_name, header.line, "Die Spalte »" + name + "« wird übergangen."));
        // Unknown columns are entered too, as none, so that order[i] keeps matching field i of
        // each row.
        order.push_back(column);
    }
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].required && !seen[i])
            throw Refusal(at_line(table.file_name, header.line, "Die Spalte »" + columns[i].title + "« fehlt."));
    return order;
}

// Some spreadsheets name the separator in a first line "sep=;"; that line
// stays as an empty line, so that the line numbers keep counting it.
char separator_of(std::string_view& text) {
    // The size is compared with 5 before text[5] is read, so a text that ends right after the
    // separator is not read past its end.
    if (text.substr(0, 4) == "sep=" && text.size() > 4 && (text.size() == 5 || text[5] == '\r' || text[5] == '\n')) {
        char separator = text[4];
        text.remove_prefix(5);
        return separator;
    }
    return detect_separator(text);
}

Text trim(const Text& text) {
    return trim_left(trim_right(text));
}

// The apostrophe the export puts before text that begins like a formula.
Text without_formula_guard(Text text) {
    // An apostrophe before any other text belongs to the cell and stays.
    if (text.size() > 1 && text.front() == '\'' && starts_like_formula(std::string_view(text).substr(1)))
        text.erase(0, 1);
    return text;
}

void add_row(const CsvRow& row, const std::vector<std::optional<std::size_t>>& order, InputTable& table,
             std::size_t column_count) {
    // Every cell starts empty, so a short row or an absent optional column leaves empty cells
    // rather than fewer cells.
    InputRow input{row.line, std::vector<Text>(column_count)};
    for (std::size_t i = 0; i < row.fields.size(); ++i) {
        Conversion conversion = to_cp437(row.fields[i], table.encoding);
        std::optional<std::size_t> column = i < order.size() ? order[i] : std::nullopt;
        if (!column) {
            // Surplus fields are accepted while they are blank, as trailing separators produce
            // them; a filled one refuses the row.
            if (i >= order.size() && !trim(conversion.text).empty()) {
                table.refused.push_back(
                    {row.line, "Die Zeile hat mehr als " + std::to_string(order.size()) + " Felder."});
                return;
            }
            continue;
        }
        // Tested only after unused columns have been skipped, so a character CP437 lacks does no
        // harm there. The first such character in a used column refuses the whole row, which then
        // has one reason and no entry in table.rows.
        if (!conversion.missing.empty()) {
            table.refused.push_back(
                {row.line, "Das Zeichen »" + conversion.missing + "« gibt es im Zeichensatz des Programms nicht."});
            return;
        }
        input.cells[*column] = without_formula_guard(trim(conversion.text));
    }
    table.rows.push_back(std::move(input));
}

}  // namespace

// "Schul-Nr." becomes "schulnr". Lowering works on single bytes, so a UTF-8 letter such as Ä does
// not become ä.
std::string column_key(std::string_view utf8) {
    std::string key;
    for (char ch : utf8) {
        if (std::string_view(" \t.-_/#").find(ch) != std::string_view::npos) continue;
        key += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    return key;
}

InputTable read_input_table(const fs::path& file, std::optional<Encoding> encoding,
                            const std::vector<ColumnSpec>& columns) {
    InputTable table;
    table.file_name = file.string();
    std::string bytes = utf16_as_utf8(read_file(file));
    std::string_view text(bytes);
    bool bom = text.substr(0, kUtf8Bom.size()) == kUtf8Bom;
    if (bom) text.remove_prefix(kUtf8Bom.size());
    // An encoding given by the caller wins over the byte order mark, and the text is examined only
    // when both are absent. The mark is removed in either case, or it would stick to the first
    // cell.
    table.encoding = encoding ? *encoding : bom ? Encoding::Utf8 : detect_encoding(text);

    std::vector<CsvRow> rows = read_csv(text, separator_of(text), table.file_name);
    std::vector<std::optional<std::size_t>> order;
    std::size_t first = 0;
    if (!rows.empty() && is_header(rows.front(), table.encoding, columns)) {
        order = header_order(rows.front(), table, columns);
        first = 1;
    } else {
        // Without a header, field i is known column i, and the first row counts as data.
        for (std::size_t i = 0; i < columns.size(); ++i) order.push_back(i);
    }
    for (std::size_t r = first; r < rows.size(); ++r) add_row(rows[r], order, table, columns.size());
    return table;
}

// The limit of six digits keeps std::stol within range. "007" gives 7, while an empty cell, "-1"
// and "1234567" give none.
std::optional<long> whole_number(const Text& cell) {
    if (cell.empty() || cell.size() > 6 ||
        !std::all_of(cell.begin(), cell.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
        return std::nullopt;
    return std::stol(cell.bytes());
}
