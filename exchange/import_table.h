#pragma once
// The rows of an import file, in the order of the columns the import knows:
// a first row of column names (German or English) gives the order, without
// one the known order holds. Cells come as trimmed CP437 text.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/text_encoding.h"

struct ColumnSpec {
    std::string title;                    // the German name, as exported
    std::vector<std::string_view> names;  // the names a header may use, normalised (see column_key)
    bool required = true;
};

struct InputRow {
    long line = 0;
    std::vector<Text> cells;  // one per ColumnSpec
};

struct RefusedRow {
    long line = 0;
    std::string reason;  // UTF-8
};

struct InputTable {
    std::string file_name;  // as the user gave it
    Encoding encoding = Encoding::Utf8;
    std::vector<InputRow> rows;
    std::vector<RefusedRow> refused;
    std::vector<std::string> notes;  // columns passed over
};

// A header cell reduced for comparison: lower case, without blanks, dots,
// hyphens, underscores, slashes and "#".
std::string column_key(std::string_view utf8);

InputTable read_input_table(const std::filesystem::path& file, std::optional<Encoding> encoding,
                            const std::vector<ColumnSpec>& columns);

// A cell's whole number, or none when it holds anything but digits.
std::optional<long> whole_number(const Text& cell);
