#pragma once
// CSV as spreadsheets save it: comma, semicolon or tab between the fields
// (told from the first line), fields in double quotes that may hold the
// separator, doubled quotes and line ends. Read a piece at a time, so that a
// file of any size takes no more memory than its rows up to a refusal.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tool/import/input_row_limits.h"

struct CsvRow {
    long line = 0;
    std::vector<std::string> fields;  // the bytes as in the file, at most kMostFields
    bool overfull = false;            // a filled field stood beyond kMostFields
};

// The separator used most in the first line, outside quotes.
char detect_separator(std::string_view bytes);

struct csv_parser;

class CsvReader {
  public:
    CsvReader(char separator, std::string file_name);
    ~CsvReader();
    CsvReader(const CsvReader&) = delete;
    CsvReader& operator=(const CsvReader&) = delete;

    // Parses the next piece of the file and returns the rows it completed.
    // Rows without a single filled field are left out. A malformed file, or
    // a field longer than kLongestCell characters, is refused, naming the
    // file and the line.
    std::vector<CsvRow> feed(std::string_view piece);
    // The last row, at the end of the file.
    std::vector<CsvRow> finish();

    struct Collector;

  private:
    void parse(std::string_view segment);
    [[noreturn]] void refuse_quotes() const;
    void refuse_long_cell() const;

    std::string file_name_;
    std::unique_ptr<csv_parser> parser_;
    std::unique_ptr<Collector> collector_;
    long line_ = 1;  // the line of the next byte
    bool after_cr_ = false;
};
