#pragma once
// The rows of an import file, in the order of the columns the import knows:
// a first row of column names (German or English) gives the order, without
// one the known order holds. Cells come as trimmed CP437 text. The file is
// a CSV file or a workbook (XLSX, ODS); anything else is refused by what it is.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tool/school/text_encoding.h"

struct ImportColumn {
    std::string title;                    // the German name, as exported
    std::vector<std::string_view> names;  // the names a header may use, normalised (see column_key)
    bool required = true;
    bool number = false;  // holds a number, which no column name is
    // Read only where a header names it; such columns stand last in a
    // table's list, so that a file without a header keeps the others' order.
    bool named_only = false;
};

struct InputRow {
    long line = 0;
    std::vector<Text> cells;           // one per ImportColumn
    std::vector<std::string> changes;  // cells whose letters were transliterated, for the report
};

struct RefusedRow {
    long line = 0;
    std::string reason;  // UTF-8
};

struct InputTable {
    std::string file_name;  // as the user gave it
    std::string format;     // for the report: "UTF-8", "Windows-1252", "CP437", "UTF-16", "XLSX" or "ODS"
    std::vector<InputRow> rows;
    std::vector<RefusedRow> refused;
    std::vector<std::string> notes;  // columns passed over
};

struct InputRequest {
    std::filesystem::path file;
    std::optional<Encoding> encoding;  // of a CSV file; none: detected
    std::optional<std::string> sheet;  // of a workbook; none: the first
    // The room left in the data file: rows beyond it refuse the file as soon
    // as they are read, so that no file of any size is read to its end.
    int most = 0;
    int present = 0;
    std::string what;  // "Schüler", "Projekte"
};

// A header cell reduced for comparison: lower case, without blanks, dots,
// hyphens, underscores, slashes and "#".
std::string column_key(std::string_view utf8);

InputTable read_input_table(const InputRequest& request, const std::vector<ImportColumn>& columns);

// A cell's whole number, or none when it holds anything but digits.
std::optional<long> whole_number(const Text& cell);
