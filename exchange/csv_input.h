#pragma once
// CSV as spreadsheets save it: comma, semicolon or tab between the fields
// (told from the first line), fields in double quotes that may hold the
// separator, doubled quotes and line ends. Each row keeps the line it began on.
#include <string>
#include <string_view>
#include <vector>

struct CsvRow {
    long line = 0;
    std::vector<std::string> fields;  // the bytes as in the file
};

// The separator used most in the first line, outside quotes.
char detect_separator(std::string_view bytes);

// Rows without a single filled field are left out. A malformed file is
// refused, naming `file_name` and the line.
std::vector<CsvRow> read_csv(std::string_view bytes, char separator, const std::string& file_name);
