#pragma once
// A sheet of an XLSX workbook: its list of sheets and their relationships,
// the shared strings, then the sheet's cells row by row.
#include "tool/import/workbook_parts.h"

namespace workbook {

// The entry of the workbook part, which names the sheets.
std::string xlsx_workbook_entry(Zip& zip, const std::string& file_name);

void read_xlsx(Zip& zip, const WorkbookRequest& request, const std::function<void(CsvRow&&)>& take_row);

}  // namespace workbook
