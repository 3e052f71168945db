#pragma once
// What every import does with the rows it has read: checks each into a
// record by the rules of the forms, tells the refused ones, and writes the
// good ones or nothing.
#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tool/import/import_rows.h"
#include "tool/import/import_table.h"

// »text«, for a message.
std::string quoted(const Text& text);

// The reason a text field is refused, or empty.
std::string text_field_fault(const Text& text, const std::string& title, std::size_t width);

// Wish `choice` of a row: a project number 1..P, or a topic as the project
// list prints it, of a project that admits the student's grade (none: every
// grade). Empty when the wish is taken into `wish`.
std::string wish_fault(const School& school, const Text& cell, int choice, std::optional<int> grade, int& wish);

struct Checked {
    std::vector<std::string> records;  // the bytes to write, in file order
    std::vector<long> lines;           // the line of each record
    std::vector<RefusedRow> refused;
    std::vector<std::string> changes;  // mended cells of the rows taken
};

// Each row checked into a record; the refused ones, with the rows the file
// itself refused, in line order.
template <class Record, class FaultOf>
Checked check_rows(const InputTable& table, FaultOf&& fault_of) {
    Checked checked{{}, {}, table.refused, {}};
    for (const InputRow& row : table.rows) {
        Record record;
        std::string fault = fault_of(row, record);
        if (fault.empty()) {
            checked.records.push_back(record.bytes());
            checked.lines.push_back(row.line);
            checked.changes.insert(checked.changes.end(), row.changes.begin(), row.changes.end());
        } else {
            checked.refused.push_back({row.line, fault});
        }
    }
    std::sort(checked.refused.begin(), checked.refused.end(),
              [](const RefusedRow& a, const RefusedRow& b) { return a.line < b.line; });
    return checked;
}

// Tells the refused rows and either writes the good ones or nothing; the
// summary counts the records as `one` or `many`.
int finish_import(const InputTable& table, Checked checked, const ImportOptions& options, std::ostream& out,
                  std::ostream& err, const std::function<void(const Checked&)>& write, const std::string& one,
                  const std::string& many);
