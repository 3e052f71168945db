#pragma once
// Class and project lists saved as a workbook: XLSX (Excel and others) or
// ODS (LibreOffice, OpenOffice), read from the ZIP container straight from
// the sheet's XML. Each row comes as a CsvRow of UTF-8 cells whose line is
// the sheet's row number; numbers as the digits of their value.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "tool/import/csv_input.h"

enum class WorkbookFormat { Xlsx, Ods };

// What a ZIP archive is: a workbook, or refused by what it is instead
// (a text document, a presentation, another archive).
WorkbookFormat workbook_format(const std::filesystem::path& file, const std::string& file_name);

std::string workbook_format_name(WorkbookFormat format);

struct WorkbookRequest {
    std::filesystem::path file;
    std::string file_name;  // as the user gave it
    WorkbookFormat format = WorkbookFormat::Xlsx;
    std::optional<std::string> sheet;  // none: the first
    std::size_t most_rows = 0;         // a row repeated more often comes this often
};

// Hands each filled row to `take_row`, in sheet order; `take_row` may stop
// the reading by throwing. A sheet that is missing, a cell longer than
// kLongestCell or a broken container is refused.
void read_workbook(const WorkbookRequest& request, const std::function<void(CsvRow&&)>& take_row);
