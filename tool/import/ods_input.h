#pragma once
// A table of an ODS spreadsheet, from its content part: rows and cells with
// their repeat counts, paragraphs of text, numbers by their value.
#include "tool/import/workbook_parts.h"

namespace workbook {

void read_ods(Zip& zip, const WorkbookRequest& request, const std::function<void(CsvRow&&)>& take_row);

}  // namespace workbook
