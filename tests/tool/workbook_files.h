/*
 * Puts workbooks together from strings in memory and writes them to disk as ZIP archives. The
 * small helpers make fragments of XML, xlsx_entries and ods_entries set them into whole parts, and
 * write_zip stores the resulting entries under their names. Texts go into the XML as they are,
 * without escaping, so a caller must pass text that is well-formed at its place. hostile_workbooks
 * gives a table whose rows hold functions instead of finished workbooks; the large strings come
 * into being when such a function is called with a size.
 */
#pragma once
// Workbooks written entry by entry for the import's tests and benchmarks:
// a ZIP archive of given parts, the parts of a one-sheet XLSX and ODS, and
// the hostile shapes, each small as a file and built at the size asked for.
#include <zip.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using ZipEntries = std::vector<std::pair<std::string, std::string>>;

// A ZIP archive of the given entries, in order, compressed as usual.
inline std::string write_zip(const std::filesystem::path& path, const ZipEntries& entries) {
    // ZIP_TRUNCATE drops what a file of the same name held, so entries of an earlier workbook
    // cannot remain beside the new ones.
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) throw std::runtime_error("cannot make " + path.string());
    for (const auto& [entry, bytes] : entries) {
        // The last argument 0 leaves the bytes with the caller. libzip reads them when the archive
        // is closed, so the entries must stay alive and unchanged until then; the reference to the
        // caller's list sees to that.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (!source || zip_file_add(archive, entry.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            // zip_file_add takes over the source only when it succeeds, so after a failure it has
            // to be freed here; for a null source the call does nothing.
            zip_source_free(source);
            // Discarding frees the archive without writing the entries added so far.
            zip_discard(archive);
            throw std::runtime_error("cannot add " + entry + " to " + path.string());
        }
    }
    // Compressing and writing happen in this call, so an error of the disk shows here and not
    // while entries are added.
    if (zip_close(archive) != 0) throw std::runtime_error("cannot write " + path.string());
    return path.string();
}

namespace workbook_parts {

inline const std::string kRelationships = "http://schemas.openxmlformats.org/package/2006/relationships";
// The slash at the end lets relationship() append the bare type; xlsx_entries cuts it off again
// where the namespace itself is needed.
inline const std::string kTypes = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
inline const std::string kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// The target is relative to the part that owns the relationships: "worksheets/sheet1.xml" in those
// of xl/workbook.xml means xl/worksheets/sheet1.xml.
inline std::string relationship(const std::string& id, const std::string& type, const std::string& target) {
    return "<Relationship Id=\"" + id + "\" Type=\"" + kTypes + type + "\" Target=\"" + target + "\"/>";
}

// The id must be that of a relationship of the workbook, or the sheet leads to no part. The
// sheetId stays 1 even when several sheets are listed.
inline std::string sheet(const std::string& name, const std::string& id) {
    return "<sheet name=\"" + name + "\" sheetId=\"1\" r:id=\"" + id + "\"/>";
}

// Repeats any fragment, not rows alone; a count of 0 gives the empty text. Reserving first saves
// regrowing a large string: "<x>" repeated 20,000,000 times is 60 million bytes.
inline std::string rows(const std::string& text, std::size_t count) {
    std::string all;
    all.reserve(text.size() * count);
    for (std::size_t i = 0; i < count; ++i) all += text;
    return all;
}

}  // namespace workbook_parts

// Each field is raw XML set in at its own place. Callers name just the fields they change, and
// designated initialisers must keep the order of declaration, so moving a field here breaks those
// that name several.
struct XlsxParts {
    std::string sheet_data = "";  // the rows inside <sheetData>
    std::string strings = "";     // the <si> elements of the shared strings
    // rId1 is the relationship that xlsx_entries writes for sheet1.xml. A caller that replaces
    // this text replaces the only sheet, so the number of sheets is then exactly what it passes.
    std::string sheets = workbook_parts::sheet("Schüler", "rId1");
    std::string relationships = "";  // of the workbook, beside those of its sheet and strings
};

// A workbook whose sheet (or the first of its sheets) is xl/worksheets/sheet1.xml.
inline ZipEntries xlsx_entries(const XlsxParts& parts) {
    using namespace workbook_parts;
    // rId1 and rId2 of the workbook are taken by the sheet and the shared strings; relationships
    // from the caller come after them. The substr removes the final slash of kTypes, which gives
    // the namespace that the prefix r stands for.
    return {{"_rels/.rels", "<Relationships xmlns=\"" + kRelationships + "\">" +
                                relationship("rId1", "officeDocument", "xl/workbook.xml") + "</Relationships>"},
            {"xl/workbook.xml", "<workbook xmlns=\"" + kMain + "\" xmlns:r=\"" + kTypes.substr(0, kTypes.size() - 1) +
                                    "\"><sheets>" + parts.sheets + "</sheets></workbook>"},
            {"xl/_rels/workbook.xml.rels", "<Relationships xmlns=\"" + kRelationships + "\">" +
                                               relationship("rId1", "worksheet", "worksheets/sheet1.xml") +
                                               relationship("rId2", "sharedStrings", "sharedStrings.xml") +
                                               parts.relationships + "</Relationships>"},
            {"xl/sharedStrings.xml", "<sst xmlns=\"" + kMain + "\">" + parts.strings + "</sst>"},
            {"xl/worksheets/sheet1.xml",
             "<worksheet xmlns=\"" + kMain + "\"><sheetData>" + parts.sheet_data + "</sheetData></worksheet>"}};
}

// A spreadsheet of OpenDocument with the given tables (table:table elements).
inline ZipEntries ods_entries(const std::string& tables) {
    // The mimetype entry comes first, where OpenDocument expects it; write_zip keeps the order of
    // the list.
    return {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
            {"content.xml",
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
             "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
             "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
             "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\">"
             "<office:body><office:spreadsheet>" +
                 tables + "</office:spreadsheet></office:body></office:document-content>"},
            {"META-INF/manifest.xml",
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
             "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">"
             "<manifest:file-entry manifest:full-path=\"/\" "
             "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>"
             "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
             "</manifest:manifest>"}};
}

// Empty rows are allowed and give a table without content, which is enough where only the number
// of tables matters.
inline std::string ods_table(const std::string& rows, const std::string& name = "7c") {
    return "<table:table table:name=\"" + name + "\">" + rows + "</table:table>";
}

inline std::string ods_text_cell(const std::string& text) {
    return "<table:table-cell office:value-type=\"string\"><text:p>" + text + "</text:p></table:table-cell>";
}

// One filled row of three text cells. Placed after repeated empty rows, it makes their count
// matter, since a filled row then follows them.
inline const std::string kOdsStudent =
    "<table:table-row>" + ods_text_cell("Müller") + ods_text_cell("Anna") + ods_text_cell("7c") + "</table:table-row>";

// A workbook that asks more than any class or project list needs: its
// file name, its parts for a size (how many of what makes it hostile), the
// size that first crosses the import's bound, the size of a damaging file
// (as the damage was found, where its parts unpack to at most 150 MB), the
// import's refusal, FILE standing for the file's path, and the
// import's options beside the file.
struct HostileWorkbook {
    const char* what;
    const char* file_name;
    // Builds the parts anew at each call. Three of the cases ignore the size, because a number
    // written in their XML makes them large; both their sizes are 1.
    std::function<ZipEntries(std::size_t size)> entries;
    std::size_t refused_size;
    std::size_t damaging_size;
    // The whole message with its line feed. FILE has to be replaced before comparing, since the
    // path is known only once the workbook is written.
    std::string refusal;
    std::vector<std::string> options = {};
};

// Makes the table afresh at each call. This costs little, as no workbook is built until one of the
// entries functions runs.
inline std::vector<HostileWorkbook> hostile_workbooks() {
    using workbook_parts::rows;
    // These two endings complete a refusal from the semicolon to the line feed; the cases that use
    // them leave both out of their own text.
    const std::string no_list_needs = "; so viel braucht keine Klassen- oder Projektliste.\n";
    const std::string no_list_has = "; so viele hat keine Klassen- oder Projektliste.\n";
    auto xlsx_rows = [](const std::string& row) {
        // The row is captured by value because the returned function runs long after the argument
        // of xlsx_rows is gone.
        return [row](std::size_t size) { return xlsx_entries({.sheet_data = rows(row, size)}); };
    };
    return {
        {"elements nested deeper than any sheet", "tief.xlsx", xlsx_rows("<x>"), 99, 20'000'000,
         "selvatrix-tool: FILE: Die Arbeitsmappe ist tiefer als 100 Ebenen verschachtelt; so tief ist keine "
         "Tabelle.\n"},
        {"more shared strings than any list", "texte.xlsx",
         [](std::size_t size) { return xlsx_entries({.strings = rows("<si><t>a</t></si>", size)}); }, 500'001,
         1'000'000,
         "selvatrix-tool: FILE: Die Arbeitsmappe hat mehr als 500000 Texte; so viele braucht keine "
         "Klassen- oder Projektliste.\n"},
        {"shared strings longer than any list's together", "lang.xlsx",
         [](std::size_t size) {
             // 20,600 texts of 2,000 letters are 41.2 million bytes, more than 32 MB, while their
             // number stays far below the 500,000 texts of the case before. So it is the length
             // together that is refused, not the count.
             return xlsx_entries({.strings = rows("<si><t>" + std::string(2000, 'a') + "</t></si>", size)});
         },
         20'600, 40'000,
         "selvatrix-tool: FILE: Die Texte der Arbeitsmappe sind zusammen länger als 32 MB; so viel braucht keine "
         "Klassen- oder Projektliste.\n"},
        {"more relationships than parts any workbook has", "verweise.xlsx",
         [](std::size_t size) {
             // The two relationships that xlsx_entries writes itself come on top, so a size of
             // 10,000 makes 10,002.
             return xlsx_entries({.relationships = rows(workbook_parts::relationship("x", "image", "y"), size)});
         },
         10'000, 1'000'000,
         "selvatrix-tool: FILE: Die Arbeitsmappe hat mehr als 10000 Verweise zwischen ihren Teilen; so viele braucht "
         "keine Klassen- oder Projektliste.\n"},
        {"a relationship longer than any", "ziel.xlsx",
         [](std::size_t size) {
             // A single relationship, so the bound on their number plays no part; a size of 1025
             // makes the target one character longer than the 1024 allowed.
             return xlsx_entries({.relationships = workbook_parts::relationship("x", "image", std::string(size, 'y'))});
         },
         1025, 4'000'000,
         "selvatrix-tool: FILE: Ein Verweis zwischen den Teilen der Arbeitsmappe ist länger als 1024 Zeichen; so "
         "lange Verweise gibt es nicht.\n"},
        {"more sheets than any workbook", "blaetter.xlsx",
         [](std::size_t size) { return xlsx_entries({.sheets = rows(workbook_parts::sheet("7c", "rId1"), size)}); },
         1001, 1'000'000,
         "selvatrix-tool: FILE: Die Arbeitsmappe hat mehr als 1000 Blätter; so viele hat keine Klassen- oder "
         "Projektliste.\n"},
        {"a sheet name longer than any", "name.xlsx",
         [](std::size_t size) {
             // The only sheet gets a name of the given size; 256 letters are one more than the 255
             // allowed.
             return xlsx_entries({.sheets = workbook_parts::sheet(std::string(size, 'k'), "rId1")});
         },
         256, 10'000'000,
         "selvatrix-tool: FILE: Ein Blatt der Arbeitsmappe hat einen Namen von mehr als 255 Zeichen; so lange "
         "Blattnamen gibt es nicht.\n"},
        {"more tables than any spreadsheet",
         "tabellen.ods",
         [](std::size_t size) { return ods_entries(rows(ods_table(""), size)); },
         1001,
         1'000'000,
         "selvatrix-tool: FILE: Die Arbeitsmappe hat mehr als 1000 Blätter; so viele hat keine Klassen- oder "
         "Projektliste.\n",
         {"--sheet", "8b"}},
        {"empty rows without end", "leer.xlsx", xlsx_rows("<row/>"), 4'000'000, 16'000'000,
         "selvatrix-tool: FILE: Die Arbeitsmappe hat mehr als 4000000 Zeilen, Zellen und andere Elemente" +
             no_list_has},
        {"empty ODS rows without end", "leer.ods",
         [](std::size_t size) {
             // The table declares the table namespace as its default, so a row can be written
             // without prefix in 12 bytes. 4,000,000 rows are then 48 million bytes, less than the
             // 48 MB (50,331,648 bytes) a part may have in a later case. With the prefix they
             // would be 72 million.
             return ods_entries(
                 "<table:table table:name=\"7c\" xmlns=\"urn:oasis:names:tc:opendocument:xmlns:table:"
                 "1.0\">" +
                 rows("<table-row/>", size) + "</table:table>");
         },
         4'000'000, 8'000'000,
         "selvatrix-tool: FILE: Die Arbeitsmappe hat mehr als 4000000 Zeilen, Zellen und andere Elemente" +
             no_list_has},
        {"a cell of blanks without end", "leerzeichen.ods",
         [](std::size_t size) {
             // One text:s element stands for 500 blanks, so a single one already passes the 400
             // characters a field may have, and a short file asks for a very long cell.
             return ods_entries(ods_table("<table:table-row><table:table-cell><text:p>" +
                                          rows("<text:s text:c=\"500\"/>", size) +
                                          "</text:p></table:table-cell></table:table-row>"));
         },
         1, 4'000'000,
         "selvatrix-tool: FILE, Zeile 1: Ein Feld ist länger als 400 Zeichen; so lange Felder hat keine Klassen- "
         "oder Projektliste.\n"},
        {"a filled row repeated to the end of the counter", "wiederholt.ods",
         [](std::size_t) {
             // The number is the largest a signed 64-bit integer holds, so the repeats cannot be
             // carried out one by one to the end. The refusal names row 10000, the first beyond
             // the 9999 that fit.
             return ods_entries(ods_table("<table:table-row table:number-rows-repeated=\"9223372036854775807\">" +
                                          ods_text_cell("Müller") + ods_text_cell("Anna") + ods_text_cell("7c") +
                                          "</table:table-row>"));
         },
         1, 1,
         "selvatrix-tool: FILE, Zeile 10000: Mehr als 9999 Schüler passen nicht in das Datenverzeichnis (0 sind "
         "schon da).\n"},
        {"a filled row after empty rows to the end of the counter", "ende.ods",
         [](std::size_t) {
             // The repeated rows are empty and store nothing, yet they move the row number on. The
             // filled row behind them would be number 2^63, one more than a signed 64-bit counter
             // can hold.
             return ods_entries(
                 ods_table("<table:table-row table:number-rows-repeated=\"9223372036854775807\"><table:table-cell/>"
                           "</table:table-row>" +
                           kOdsStudent));
         },
         1, 1,
         "selvatrix-tool: FILE: Die Tabelle hat gefüllte Zeilen nach Zeile 16777216; so viele Zeilen hat keine "
         "Tabelle.\n"},
        {"an XLSX row numbered at the end of the counter", "ende.xlsx",
         [](std::size_t) {
             // The second row has no number and so follows the first: its number would be the
             // largest signed 64-bit value plus one. The order of the two rows is what brings the
             // counter to its end.
             return xlsx_entries({.sheet_data =
                                      "<row r=\"9223372036854775807\"><c t=\"inlineStr\"><is><t>Müller</t>"
                                      "</is></c></row><row><c t=\"inlineStr\"><is><t>Anna</t></is></c></row>"});
         },
         1, 1,
         "selvatrix-tool: FILE: Die Tabelle hat gefüllte Zeilen nach Zeile 16777216; so viele Zeilen hat keine "
         "Tabelle.\n"},
        {"a filled row of long cells repeated", "breit.ods",
         [](std::size_t size) {
             // A row holds 64 cells of 400 characters, 25,600 in all, so 9,999 rows hold about 256
             // million, well past 64 MB. The other bounds are just kept: 400 is the longest field
             // allowed and 9,999 the most students, so only the text together can be refused.
             return ods_entries(ods_table("<table:table-row table:number-rows-repeated=\"" + std::to_string(size) +
                                          "\"><table:table-cell table:number-columns-repeated=\"64\" "
                                          "office:value-type=\"string\"><text:p>" +
                                          std::string(400, 'x') + "</text:p></table:table-cell></table:table-row>"));
         },
         9999, 9999,
         "selvatrix-tool: FILE: Die Zeilen der Arbeitsmappe halten zusammen mehr als 64 MB Text" + no_list_needs},
        {"an attribute of many megabytes", "attribut.xlsx",
         [](std::size_t size) {
             // The attribute is one piece that the reader must hold whole. 17 MB is over the 16 MB
             // for reading, and even 40 MB leaves the part below the 48 MB at which its size would
             // be refused instead.
             return xlsx_entries({.sheet_data = "<row spans=\"" + std::string(size, '1') + "\"/>"});
         },
         17 << 20, 40 << 20,
         "selvatrix-tool: FILE: Der Teil »xl/worksheets/sheet1.xml« der Arbeitsmappe braucht zum Lesen mehr als 16 "
         "MB Speicher (ein Name, Attribut oder Kommentar ist so lang)" +
             no_list_needs},
        {"a sheet part larger than any list's", "gross.xlsx",
         [](std::size_t size) { return xlsx_entries({.sheet_data = std::string(size, ' ')}); }, 48 << 20, 100 << 20,
         "selvatrix-tool: FILE: Der Teil »xl/worksheets/sheet1.xml« der Arbeitsmappe ist entpackt größer als 48 MB" +
             no_list_needs},
        {"parts larger than any list's together", "riesig.xlsx",
         [](std::size_t size) {
             // The size is used three times, in three different parts. At 40 MB each stays under
             // the 48 MB for one part, but together they make 120 MB, over the 96 MB for all.
             // Blanks between elements add bytes without adding elements, so the bound on elements
             // stays out of it.
             return xlsx_entries({.sheet_data = std::string(size, ' '),
                                  .strings = std::string(size, ' '),
                                  .sheets = workbook_parts::sheet("Schüler", "rId1") + std::string(size, ' ')});
         },
         40 << 20, 47 << 20, "selvatrix-tool: FILE: Die Arbeitsmappe ist entpackt größer als 96 MB" + no_list_needs},
    };
}
