/*
 * Tells XLSX from ODS by what the ZIP archive contains, not by the ending of the file name, and
 * passes the reading on to the matching reader.
 */
#include "tool/import/workbook_input.h"

#include "tool/import/ods_input.h"
#include "tool/import/xlsx_input.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kOpenDocument = "application/vnd.oasis.opendocument.";

}  // namespace

WorkbookFormat workbook_format(const fs::path& file, const std::string& file_name) {
    workbook::Zip zip(file, file_name);
    if (zip.has("mimetype")) {
        std::string type = zip.read_small("mimetype");
        // The spreadsheet type has to be tested before the bare prefix, which it begins with too.
        // A mimetype outside OpenDocument falls through to the tests below.
        if (type.starts_with(std::string(kOpenDocument) + "spreadsheet")) return WorkbookFormat::Ods;
        if (type.starts_with(kOpenDocument))
            workbook::refuse(file_name, "Die Datei ist ein OpenDocument-Dokument, aber keine Tabelle (ODS).");
    }
    if (zip.has(workbook::xlsx_workbook_entry(zip, file_name))) return WorkbookFormat::Xlsx;
    if (zip.has("word/document.xml"))
        workbook::refuse(file_name, "Die Datei ist ein Word-Dokument (DOCX), keine Arbeitsmappe.");
    if (zip.has("ppt/presentation.xml"))
        workbook::refuse(file_name, "Die Datei ist eine PowerPoint-Präsentation (PPTX), keine Arbeitsmappe.");
    // `refuse` throws, so no path leaves the function without a format.
    workbook::refuse(file_name, "Die Datei ist ein ZIP-Archiv, aber keine Arbeitsmappe (XLSX, ODS).");
}

std::string workbook_format_name(WorkbookFormat format) {
    return format == WorkbookFormat::Xlsx ? "XLSX" : "ODS";
}

// The archive is opened anew, and `request.format` is taken as given without looking at the
// content again.
void read_workbook(const WorkbookRequest& request, const std::function<void(CsvRow&&)>& take_row) {
    workbook::Zip zip(request.file, request.file_name);
    if (request.format == WorkbookFormat::Xlsx)
        workbook::read_xlsx(zip, request, take_row);
    else
        workbook::read_ods(zip, request, take_row);
}
