// Workbooks, outside text and file size in the import, each case with the
// records it writes or its refusal and line, the files as they were after it.
#include <gtest/gtest.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <functional>
#include <variant>

#include "data/project_record.h"
#include "data/student_record.h"
#include "tool_steps.h"

namespace {

using WorkbookCell = std::variant<std::string, double>;
using WorkbookRows = std::vector<std::vector<WorkbookCell>>;

// The type of a cell's value decides what the workbook gets: "1" becomes a text cell, 1.0 a number
// cell.
struct WorkbookSheet {
    std::string name;
    WorkbookRows rows;  // from sheet row 1; an empty row stays empty
};

// As a spreadsheet program saves it: texts in the shared string table.
std::string xlsx_file(const Harness& h, const std::string& name, const std::vector<WorkbookSheet>& sheets) {
    std::string path = (h.root() / name).string();
    // libxlsxwriter collects the cells first; the workbook at this path can be read only after
    // workbook_close.
    lxw_workbook* workbook = workbook_new(path.c_str());
    for (const WorkbookSheet& sheet : sheets) {
        lxw_worksheet* worksheet = workbook_add_worksheet(workbook, sheet.name.c_str());
        for (std::size_t r = 0; r < sheet.rows.size(); ++r)
            for (std::size_t c = 0; c < sheet.rows[r].size(); ++c) {
                // libxlsxwriter counts rows and columns from 0, so index 0 is sheet row 1 in the
                // messages of the import.
                auto row = static_cast<lxw_row_t>(r);
                auto column = static_cast<lxw_col_t>(c);
                // get_if gives null for a text, which then goes to the other branch. An empty text
                // writes no cell at all, so a row can have gaps.
                if (const double* number = std::get_if<double>(&sheet.rows[r][c]))
                    worksheet_write_number(worksheet, row, column, *number, nullptr);
                else if (!std::get<std::string>(sheet.rows[r][c]).empty())
                    worksheet_write_string(worksheet, row, column, std::get<std::string>(sheet.rows[r][c]).c_str(),
                                           nullptr);
            }
    }
    // Closing writes the file and frees the workbook, so neither it nor its worksheets may be used
    // afterwards. This is an EXPECT because ASSERT returns without a value, which a function that
    // gives back a string cannot do.
    EXPECT_EQ(workbook_close(workbook), LXW_NO_ERROR);
    return path;
}

// Kept apart from zip_file because ASSERT needs a function that returns void. A failed ASSERT
// leaves only this function; the caller goes on with its next entry.
void add_zip_entry(zip_t* archive, const std::string& entry, const std::string& bytes) {
    // The final 0 leaves the buffer with the caller. libzip keeps only the pointer and reads the
    // bytes when the archive is closed, so bytes must live until then.
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    ASSERT_NE(source, nullptr);
    ASSERT_GE(zip_file_add(archive, entry.c_str(), source, ZIP_FL_ENC_UTF_8), 0);
}

// A ZIP archive of the given entries, in order.
std::string zip_file(const Harness& h, const std::string& name,
                     const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string path = (h.root() / name).string();
    int error = 0;
    // ZIP_TRUNCATE drops what an archive already at this path contains, so the result has just the
    // entries given.
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(archive, nullptr);
    // The binding has to stay a reference. A copy would end with its turn of the loop, while
    // libzip still needs the bytes at zip_close.
    for (const auto& [entry, bytes] : entries) add_zip_entry(archive, entry, bytes);
    // Only now are the entries read from the caller's strings and the archive written.
    EXPECT_EQ(zip_close(archive), 0);
    return path;
}

// A spreadsheet of OpenDocument with the given tables (table:table elements).
std::string ods_file(const Harness& h, const std::string& name, const std::string& tables) {
    // mimetype comes first, as the OpenDocument package format wants it. The tables go in as raw
    // XML, and the three namespaces declared on the root element are what their prefixes office,
    // table and text refer to.
    return zip_file(h, name,
                    {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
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
                      "</manifest:manifest>"}});
}

// The text goes in without escaping, so it may carry elements such as text:s, and a literal & or <
// must come already escaped. The attributes need a leading blank, since they follow directly after
// the value type.
std::string ods_text(const std::string& text, const std::string& attributes = "") {
    return "<table:table-cell office:value-type=\"string\"" + attributes + "><text:p>" + text +
           "</text:p></table:table-cell>";
}
// Value and shown text differ: ods_number(2) has the office:value 2 but shows »2,00«. The expected
// records hold the plain 2, so the import has to go by the value.
std::string ods_number(int value) {
    return "<table:table-cell office:value-type=\"float\" office:value=\"" + std::to_string(value) + "\"><text:p>" +
           std::to_string(value) + ",00</text:p></table:table-cell>";
}
// As in ods_text, the attributes must begin with a blank. With table:number-rows-repeated one such
// element stands for several sheet rows, which counts for the line numbers in messages.
std::string ods_row(const std::string& cells, const std::string& attributes = "") {
    return "<table:table-row" + attributes + ">" + cells + "</table:table-row>";
}

const std::string kOdsClass7c =
    "<table:table table:name=\"7c\">" +
    ods_row(ods_text("Name") + ods_text("Vorname") + ods_text("Klasse") + ods_text("Wunsch 1") + ods_text("Wunsch 2") +
            ods_text("Wunsch 3") + "<table:table-cell table:number-columns-repeated=\"16378\"/>") +
    // Two empty rows: the next row is sheet row 4.
    ods_row("<table:table-cell table:number-columns-repeated=\"16384\"/>", " table:number-rows-repeated=\"2\"") +
    ods_row(ods_text("Müller") + ods_text("Anna") + ods_text("7c") + ods_number(1) + ods_number(1) + ods_number(1)) +
    // A note on a cell is no part of its text; "text:s" stands for blanks.
    ods_row(ods_text("Groß<text:s text:c=\"2\"/>Jr.") +
            "<table:table-cell office:value-type=\"string\"><office:annotation><text:p>neu</text:p>"
            "</office:annotation><text:p>Jörg</text:p></table:table-cell>" +
            ods_text("10b") + ods_number(2) + ods_number(1) + ods_number(2)) +
    ods_row(ods_text("Ohne") + ods_text("Otto") + ods_text("Abi")) +
    ods_row("<table:table-cell table:number-columns-repeated=\"16384\"/>", " table:number-rows-repeated=\"1048570\"") +
    "</table:table>";

// One import run, carried out by run_cases. The file is described by a function, not a path,
// because each case gets its own harness and the file can be written only once that exists.
struct Case {
    const char* what;
    std::function<std::string(Harness&)> file;  // writes the file, gives its path
    // Appended after the path of the file on the command line.
    std::vector<std::string> options;
    // Also selects the check of the data: 0 expects the records of added, any other code expects
    // unchanged data files, and added is then not looked at.
    int code;
    std::string added;  // the student or project records appended
    std::string out;    // what the run printed, FILE standing for the file's path
    // What the run wrote to stderr, with FILE used as in out. It need not be empty when the code
    // is 0: warnings and skipped rows are told here too.
    std::string err;
};

// Replaces each FILE, since a text may name the file on several lines. The search starts from the
// beginning again after each replacement, so the path must not contain FILE itself or the loop
// would not end.
std::string with_file(std::string text, const std::string& file) {
    for (std::size_t at; (at = text.find("FILE")) != std::string::npos;) text.replace(at, 4, file);
    return text;
}

// what is used twice: as the word after import on the command line and to choose the data file
// that is compared. A value other than students is compared against the project file.
void run_cases(const std::string& what, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        // These records are part of the expected results. The one student and the two projects
        // count towards the limits in the cases with too many rows, and the wishes in the cases
        // use no project number but 1 and 2.
        h.projects({{"Theater", "Frau Abel", 5, 13, 1, 20}, {"Chemie", "Herr Bohm", 8, 10, 1, 10}});
        h.students({{"Adler", "Ada", "5a"}});
        // Both snapshots are taken after the records above are in place and before the import
        // runs, so any difference comes from the import.
        std::string before = data_files(h);
        const char* data_file = what == "students" ? kStudentsFile : kProjectsFile;
        std::string records_before = h.file(data_file);
        std::string file = c.file(h);
        std::vector<std::string> args = {"import", what, file};
        args.insert(args.end(), c.options.begin(), c.options.end());
        ToolRun run = run_tool(h, args);
        EXPECT_EQ(run.code, c.code);
        // The location line comes first in a refused run as well, so the cases leave it out of
        // their own text.
        EXPECT_EQ(run.out, location_line(h) + with_file(c.out, file));
        EXPECT_EQ(run.err, with_file(c.err, file));
        if (c.code != 0) {
            // A refusal must leave all of it unchanged, even where good rows stood before the bad
            // one.
            EXPECT_EQ(data_files(h), before);
        } else {
            // The import appends: the records already there must stay in front, byte for byte.
            EXPECT_EQ(h.file(data_file), records_before + c.added);
        }
    }
}

// Fits only cases with exactly one refused row, because the number is part of the text. The cases
// that use it have good rows beside the bad one or just the bad one; in both, nothing is written.
const std::string kTooMuch =
    "Nichts geschrieben: 1 Zeile abgelehnt. Mit --skip-bad werden nur die übrigen übernommen.\n";

// The lambda keeps its own copy of the bytes, because it runs long after the argument of csv is
// gone. A plain literal ends at its first NUL on the way into a std::string, so cases with NUL
// bytes give the length: 22 for the CP437 one, and 26 for the UTF-16 one, which is 2 bytes of byte
// order mark and 12 characters of 2 bytes.
std::function<std::string(Harness&)> csv(std::string bytes) {
    return [bytes](Harness& h) { return write_host_file(h, "liste.csv", bytes); };
}

TEST(ImportFiles, StudentsFromWorkbooksAndOutsideText) {
    // The same two records are expected from the XLSX and from the ODS file, so both readers must
    // come to identical bytes.
    std::string mueller = student_bytes("Müller", "Anna", "7c", 1, 1, 1);
    // Two blanks stand before »Jr.« and must survive: the XLSX file has them as they are, the ODS
    // file as one text:s element with a count of 2.
    std::string gross = student_bytes("Groß  Jr.", "Jörg", "10b", 2, 1, 2);
    // The cases tell two kinds of refusal apart. A bad row is told as »FILE, Zeile n« and followed
    // by kTooMuch; a file refused as a whole starts with the tool's name and has no such sum.
    // Changes to a value go to stdout, for example »Dvořák« as »Dvorák«, where only the ř is
    // replaced and the á stays. Question marks, ignored columns and skipped rows go to stderr,
    // also when the run ends with 0. With --strict the question mark becomes a refusal.
    run_cases(
        "students",
        {
            {"XLSX with shared strings and number cells; lines are sheet rows",
             [](Harness& h) {
                 // The header is sheet row 1 and row 2 is empty, so the students stand in rows 3
                 // and 4. The wishes are number cells and must arrive as plain 1 and 2.
                 return xlsx_file(h, "klasse.xlsx",
                                  {{"7c",
                                    {{"Nachname", "Vorname", "Klasse", "Wunsch 1", "Wunsch 2", "Wunsch 3"},
                                     {},
                                     {"Müller", "Anna", "7c", 1.0, 1.0, 1.0},
                                     {"Groß  Jr.", "Jörg", "10b", 2.0, 1.0, 2.0}}}});
             },
             {},
             0,
             mueller + gross,
             "2 Schüler übernommen (XLSX).\n",
             ""},
            {"XLSX: a row refused names its sheet row",
             [](Harness& h) {
                 // The three empty rows count: Otto is the second student but stands in sheet row
                 // 5, which the message must name. Anna's row is good and still not written.
                 return xlsx_file(h, "klasse.xlsx",
                                  {{"7c", {{"Müller", "Anna", "7c"}, {}, {}, {}, {"Ohne", "Otto", "Abi"}}}});
             },
             {},
             1,
             "",
             "",
             "FILE, Zeile 5: Die Klasse »Abi« lässt die Klassenstufe nicht erkennen (z.B. »7c« oder »MSS 11«).\n" +
                 kTooMuch},
            {"XLSX: the sheet named by --sheet",
             [](Harness& h) {
                 // Only the student of the second sheet may arrive; the first sheet holds a valid
                 // row too, which would show up in the records if it were read.
                 return xlsx_file(h, "schule.xlsx",
                                  {{"7c", {{"Müller", "Anna", "7c"}}}, {"Klasse 8b", {{"Neu", "Nina", "8b"}}}});
             },
             {"--sheet", "Klasse 8b"},
             0,
             student_bytes("Neu", "Nina", "8b"),
             "1 Schüler übernommen (XLSX).\n",
             ""},
            {"XLSX: a sheet it does not have",
             [](Harness& h) {
                 // The refusal lists the sheets in the order of the workbook, and it concerns the
                 // file, so no line is named.
                 return xlsx_file(h, "schule.xlsx",
                                  {{"7c", {{"Müller", "Anna", "7c"}}}, {"Klasse 8b", {{"Neu", "Nina", "8b"}}}});
             },
             {"--sheet", "9a"},
             1,
             "",
             "",
             "selvatrix-tool: FILE: Die Arbeitsmappe hat kein Blatt »9a«; ihre Blätter: »7c«, »Klasse 8b«.\n"},
            {"ODS: repeated rows and cells, a note, number cells by their value",
             [](Harness& h) { return ods_file(h, "klasse.ods", kOdsClass7c); },
             {"--skip-bad"},
             0,
             mueller + gross,
             "2 Schüler übernommen (ODS), 1 Zeile übergangen.\n",
             "FILE, Zeile 6: Die Klasse »Abi« lässt die Klassenstufe nicht erkennen (z.B. »7c« oder »MSS 11«).\n"},
            {"ODS: the table named by --sheet",
             [](Harness& h) {
                 // The table 7c comes first and contains the row with »Abi«. The run must still
                 // end with 0 without --skip-bad, so rows of a table that was not asked for are
                 // not judged.
                 return ods_file(h, "schule.ods",
                                 kOdsClass7c + "<table:table table:name=\"8b\">" +
                                     ods_row(ods_text("Neu") + ods_text("Nina") + ods_text("8b")) + "</table:table>");
             },
             {"--sheet", "8b"},
             0,
             student_bytes("Neu", "Nina", "8b"),
             "1 Schüler übernommen (ODS).\n",
             ""},
            {"a PDF is refused by what it is",
             csv("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n"),
             {},
             1,
             "",
             "",
             "selvatrix-tool: FILE: Die Datei ist eine PDF-Datei, keine CSV-Datei und keine Arbeitsmappe (XLSX, "
             "ODS).\n"},
            {"a text document in a ZIP archive is refused by what it is",
             [](Harness& h) {
                 // The entries are mere stubs, so there is no text to go by, only the names of the
                 // file and its entries.
                 return zip_file(h, "brief.docx",
                                 {{"[Content_Types].xml", "<Types/>"}, {"word/document.xml", "<document/>"}});
             },
             {},
             1,
             "",
             "",
             "selvatrix-tool: FILE: Die Datei ist ein Word-Dokument (DOCX), keine Arbeitsmappe.\n"},
            {"letters the code page lacks are transliterated and told",
             csv("Yılmaz;Ayşe;7c\nDvořák;Łukasz;8a\nKovács;Erdős;9b\n"),
             {},
             0,
             student_bytes("Yilmaz", "Ayse", "7c") + student_bytes("Dvorák", "Lukasz", "8a") +
                 student_bytes("Kovács", "Erdos", "9b"),
             "FILE, Zeile 1: »Yılmaz« als »Yilmaz« übernommen.\n"
             "FILE, Zeile 1: »Ayşe« als »Ayse« übernommen.\n"
             "FILE, Zeile 2: »Dvořák« als »Dvorák« übernommen.\n"
             "FILE, Zeile 2: »Łukasz« als »Lukasz« übernommen.\n"
             "FILE, Zeile 3: »Erdős« als »Erdos« übernommen.\n"
             "3 Schüler übernommen (UTF-8).\n",
             ""},
            {"Windows-1252 letters the code page lacks, too",
             csv("\x8Akoda;\x8A\xE1rka;7c\n"),  // Škoda; Šárka
             {"--encoding", "windows-1252"},
             0,
             student_bytes("Skoda", "Sárka", "7c"),
             "FILE, Zeile 1: »Škoda« als »Skoda« übernommen.\nFILE, Zeile 1: »Šárka« als »Sárka« übernommen.\n"
             "1 Schüler übernommen (Windows-1252).\n",
             ""},
            {"a \"?\" in a name is what a code page left for a lost letter: told per line",
             csv("Ay?e;Mia;7c\nNguy?n;L?n;8a\n"),
             {},
             0,
             student_bytes("Ay?e", "Mia", "7c") + student_bytes("Nguy?n", "L?n", "8a"),
             "2 Schüler übernommen (UTF-8).\n",
             "FILE, Zeile 1: »Ay?e« enthält ein Fragezeichen – die Tabelle hat hier wohl einen Buchstaben verloren; "
             "als XLSX, ODS oder CSV in UTF-8 speichern.\n"
             "FILE, Zeile 2: »Nguy?n« enthält ein Fragezeichen – die Tabelle hat hier wohl einen Buchstaben "
             "verloren; als XLSX, ODS oder CSV in UTF-8 speichern.\n"
             "FILE, Zeile 2: »L?n« enthält ein Fragezeichen – die Tabelle hat hier wohl einen Buchstaben verloren; "
             "als XLSX, ODS oder CSV in UTF-8 speichern.\n"},
            {"with --strict a \"?\" in a name refuses its row",
             csv("Neu;Nina;8a\nAy?e;Mia;7c\n"),
             {"--strict"},
             1,
             "",
             "",
             "FILE, Zeile 2: »Ay?e« enthält ein Fragezeichen – die Tabelle hat hier wohl einen Buchstaben verloren; "
             "als XLSX, ODS oder CSV in UTF-8 speichern.\n" +
                 kTooMuch},
            {"typographic dashes and quotes of a Windows-1252 file become the plain ones",
             csv("M\xFCller\x96L\xFC"
                 "denscheidt;\x84"
                 "Bo\x93;7c\nO\x92"
                 "Brien;Ann;8a\n"),
             {"--encoding", "windows-1252"},
             0,
             student_bytes("Müller-Lüdenscheidt", "\"Bo\"", "7c") + student_bytes("O'Brien", "Ann", "8a"),
             "FILE, Zeile 1: »Müller–Lüdenscheidt« als »Müller-Lüdenscheidt« übernommen.\n"
             "FILE, Zeile 1: »„Bo“« als »\"Bo\"« übernommen.\n"
             "FILE, Zeile 2: »O’Brien« als »O'Brien« übernommen.\n"
             "2 Schüler übernommen (Windows-1252).\n",
             ""},
            {"leading zeros of a grade are dropped: 05b is 5b",
             csv("Neu;Nina;05b\nAlt;Olga;010a\nNull;Nils;0\n"),
             {"--skip-bad"},
             0,
             student_bytes("Neu", "Nina", "5b") + student_bytes("Alt", "Olga", "10a"),
             "FILE, Zeile 1: Klasse »05b« als »5b« übernommen.\n"
             "FILE, Zeile 2: Klasse »010a« als »10a« übernommen.\n"
             "2 Schüler übernommen (UTF-8), 1 Zeile übergangen.\n",
             "FILE, Zeile 3: Die Klasse »0« lässt die Klassenstufe nicht erkennen (z.B. »7c« oder »MSS 11«).\n"},
            {"NUL in a CP437 file is no name",
             csv(std::string("Neu;Nina;8a\n\0;Paul;7c\n", 22)),
             {"--encoding", "cp437"},
             1,
             "",
             "",
             "FILE, Zeile 2: Das Zeichen »\\x00« gibt es im Zeichensatz des Programms nicht.\n" + kTooMuch},
            {"control bytes of CP437 are refused and shown escaped",
             csv("Neu;Nina\x1B;8a\n"),
             {"--encoding", "cp437"},
             1,
             "",
             "",
             "FILE, Zeile 1: Das Zeichen »\\x1B« gibt es im Zeichensatz des Programms nicht.\n" + kTooMuch},
            {"a raw ESC in UTF-8 never reaches the terminal",
             csv("Neu;Nina;8a\nAlt;\x1B[31mOlga;7c\n"),
             {},
             1,
             "",
             "",
             "FILE, Zeile 2: Das Zeichen »\\x1B« gibt es im Zeichensatz des Programms nicht.\n" + kTooMuch},
            {"the glyphs of printer codes are not storable",
             csv("Neu;Nina;8a\nAlt;Olga \xE2\x80\xA2;7c\n"),  // •, code 7 (bell)
             {},
             1,
             "",
             "",
             "FILE, Zeile 2: Das Zeichen »•« gibt es im Zeichensatz des Programms nicht.\n" + kTooMuch},
            {"a headerless row of two column names and numbers is a row",
             csv("Name;Vorname;7c;1;1;1\n"),
             {},
             0,
             student_bytes("Name", "Vorname", "7c", 1, 1, 1),
             "1 Schüler übernommen (UTF-8).\n",
             ""},
            {"a header with columns of its own is still a header",
             csv("Nr;Nachname;Vorname;Klasse;Geburtstag\n1;Neu;Nina;8a;1.1.2012\n"),
             {},
             0,
             student_bytes("Neu", "Nina", "8a"),
             "1 Schüler übernommen (UTF-8).\n",
             "FILE, Zeile 1: Die Spalte »Geburtstag« wird übergangen.\n"},
            {"a school's header of many columns that names all the needed ones",
             csv("Name;Vorname;Klasse;Geburtsdatum;Straße;PLZ;Ort\nNeu;Nina;8a;1.1.2012;Hauptstr. 1;12345;Bonn\n"),
             {},
             0,
             student_bytes("Neu", "Nina", "8a"),
             "1 Schüler übernommen (UTF-8).\n",
             "FILE, Zeile 1: Die Spalte »Geburtsdatum« wird übergangen.\nFILE, Zeile 1: Die Spalte »Straße« wird "
             "übergangen.\nFILE, Zeile 1: Die Spalte »PLZ« wird übergangen.\nFILE, Zeile 1: Die Spalte »Ort« wird "
             "übergangen.\n"},
            {"sep= with nothing after it names no separator",
             csv("sep=\r\nNeu;Nina;8a\r\nOhne;Otto;Abi\r\n"),
             {"--skip-bad"},
             0,
             student_bytes("Neu", "Nina", "8a"),
             "1 Schüler übernommen (UTF-8), 1 Zeile übergangen.\n",
             "FILE, Zeile 3: Die Klasse »Abi« lässt die Klassenstufe nicht erkennen (z.B. »7c« oder »MSS 11«).\n"},
            {"UTF-16 is told as UTF-16",
             csv(std::string("\xFF\xFE"
                             "N\0e\0u\0;\0N\0i\0n\0a\0;\0"
                             "8\0a\0\n\0",
                             26)),
             {},
             0,
             student_bytes("Neu", "Nina", "8a"),
             "1 Schüler übernommen (UTF-16).\n",
             ""},
            {"a cell far longer than any name refuses the file at its line",
             csv("Neu;Nina;8a\n\"" + std::string(100000, 'x') + "\";Paul;7c\nAlt;Olga;7c\n"),
             {},
             1,
             "",
             "",
             "selvatrix-tool: FILE, Zeile 2: Ein Feld ist länger als 400 Zeichen; so lange Felder hat keine Klassen- "
             "oder Projektliste.\n"},
            {"more rows than the student file takes, counting the one present",
             [](Harness& h) {
                 std::string rows;
                 for (int i = 1; i <= 20000; ++i) rows += "Name" + std::to_string(i) + ";Vor;7c\n";
                 return write_host_file(h, "liste.csv", rows);
             },
             {},
             1,
             "",
             "",
             "selvatrix-tool: FILE, Zeile 9999: Mehr als 9999 Schüler passen nicht in das Datenverzeichnis (1 sind "
             "schon da).\n"},
        });
}

TEST(ImportFiles, ProjectsFromWorkbooksAndHeaderlessRows) {
    // Builds the expected record: topic and leader in the program's code page, padded to their
    // field widths, then the limits exactly as passed. In " 513  1 20   " the numbers are
    // right-aligned without separators: " 5" and "13" for the grades, "  1" and " 20" for the
    // sizes, then three blanks.
    auto project = [](const char* topic, const char* leader, const std::string& limits) {
        return (pad_right(cp(topic), ProjectRecord::kTopic) + pad_right(cp(leader), ProjectRecord::kLeader)).bytes() +
               limits;
    };
    // »Max« is a leader here although a column of that name exists, so one matching word must not
    // turn the first row into a header. The en dash has a plain counterpart and is replaced with a
    // notice, while the note symbol has none that could be stored and refuses its row.
    run_cases("projects",
              {
                  {"a headerless row whose leader is a column name",
                   csv("Fussball;Max;5;13;1;20\n"),
                   {},
                   0,
                   project("Fussball", "Max", " 513  1 20   "),
                   "1 Projekt übernommen (UTF-8).\n",
                   ""},
                  {"an en dash of a spreadsheet's autocorrection in a topic",
                   csv("Theater \xE2\x80\x93 Musik;Frau Abel;5;13;1;20\n"),
                   {},
                   0,
                   project("Theater - Musik", "Frau Abel", " 513  1 20   "),
                   "FILE, Zeile 1: »Theater – Musik« als »Theater - Musik« übernommen.\n"
                   "1 Projekt übernommen (UTF-8).\n",
                   ""},
                  {"a symbol that shares its code with a carriage return",
                   csv("Chor \xE2\x99\xAA Gesang;Herr Dorn;5;13;1;20\n"),  // ♪, code 13
                   {},
                   1,
                   "",
                   "",
                   "FILE, Zeile 1: Das Zeichen »♪« gibt es im Zeichensatz des Programms nicht.\n" + kTooMuch},
                  {"XLSX of projects with number cells",
                   [](Harness& h) {
                       // The first row is recognised as a header and not stored. The number cells
                       // must come out as whole numbers, 5.0 as " 5" and 10.0 as "10".
                       return xlsx_file(h, "projekte.xlsx",
                                        {{"Projekte",
                                          {{"Thema", "Leitung", "von Klasse", "bis Klasse", "Min", "Max"},
                                           {"Zirkus", "Frau Cramer", 5.0, 10.0, 8.0, 20.0}}}});
                   },
                   {},
                   0,
                   project("Zirkus", "Frau Cramer", " 510  8 20   "),
                   "1 Projekt übernommen (XLSX).\n",
                   ""},
                  {"more projects than the file takes, counting the two present",
                   [](Harness& h) {
                       std::string rows;
                       for (int i = 1; i <= 1000; ++i) rows += "Projekt " + std::to_string(i) + ";Herr X;5;13;1;20\n";
                       return write_host_file(h, "liste.csv", rows);
                   },
                   {},
                   1,
                   "",
                   "",
                   "selvatrix-tool: FILE, Zeile 998: Mehr als 999 Projekte passen nicht in das Datenverzeichnis (2 "
                   "sind schon da).\n"},
              });
}

// Exports both lists, imports them into an empty directory and compares the data files there with
// the originals byte for byte.
TEST(ImportFiles, TheToolsOwnWorkbooksComeBackAsTheSameRecords) {
    Harness h;
    // »=Chemie« begins like a formula and must come back as text with its equals sign.
    h.projects({{"Theater", "Frau Abel", 5, 13, 1, 20}, {"=Chemie", "Herr Bohm", 8, 10, 1, 10}});
    h.students({{"Müller", "Anna", "7c", 1, 1, 1}, {"Groß", "Jörg", "10b", 2, 1, 2}, {"Bär", "Zoë", "MSS 11"}});
    std::string projects = (h.root() / "projekte.xlsx").string(), students = (h.root() / "schueler.xlsx").string();
    // These are ASSERTs because the imports below have nothing to read if an export fails.
    ASSERT_EQ(run_tool(h, {"export", "projects", "-o", projects}).code, 0);
    ASSERT_EQ(run_tool(h, {"export", "students", "-o", students}).code, 0);
    // The directory has to be made first, since an import into one that does not exist is refused.
    h.machine().drives.make_dir("C:\\LEER"_cp);
    // Projects go in before students, so the wishes for projects 1 and 2 meet a directory that
    // already has both.
    ToolRun project_run = run_tool(h, {"import", "projects", projects, "--path", "C:\\LEER"});
    ASSERT_EQ(project_run.code, 0) << project_run.err;
    ToolRun student_run = run_tool(h, {"import", "students", students, "--path", "C:\\LEER"});
    ASSERT_EQ(student_run.code, 0) << student_run.err;
    EXPECT_EQ(h.file("C:\\LEER\\PROJEKTE.DAT"), h.file(kProjectsFile));
    EXPECT_EQ(h.file("C:\\LEER\\SCHUELER.DAT"), h.file(kStudentsFile));
    // The counters must match as well, so both imports have to leave the same numbers behind as
    // the original data.
    EXPECT_EQ(h.file("C:\\LEER\\ANZAHL.DAT"), h.file(kCountersFile));
}

TEST(ImportFiles, AFullDiskTellsThatNothingWasWritten) {
    Harness h;
    h.students({{"Adler", "Ada", "5a"}});
    std::string before = data_files(h);
    // Armed only after the student and the snapshot are in place, so that the fault meets the
    // import and not the preparation.
    h.faults().arm(FileOp::Write, "A:\\DATEN\\", dos::kDiskFull, 100);
    ToolRun run = run_tool(h, {"import", "students", write_host_file(h, "liste.csv", "Neu;Nina;8a\n")});
    EXPECT_EQ(run.code, 1);
    // The message names CHANGE.JNL, not the student file: the write that fails is the one to that
    // file. The promise in its second sentence is what the comparison below checks.
    EXPECT_EQ(run.err,
              "selvatrix-tool: Der Datenträger ist voll: A:\\DATEN\\CHANGE.JNL. Es wurde nichts "
              "geschrieben; die Daten sind wie vorher.\n");
    EXPECT_EQ(data_files(h), before);
}

// The directory is not created in the harness, unlike C:\LEER in the test above. The list itself
// is good, so the directory is the only reason for the refusal.
TEST(ImportFiles, ADataDirectoryThatDoesNotExistNamesTheEntryThatCreatesIt) {
    Harness h;
    ToolRun run =
        run_tool(h, {"import", "students", write_host_file(h, "liste.csv", "Neu;Nina;8a\n"), "--path", "C:\\PW2030"});
    EXPECT_EQ(run.code, 1);
    // The path is told with a closing backslash although the option was given without one.
    EXPECT_EQ(run.err,
              "selvatrix-tool: C:\\PW2030\\: Dieses Datenverzeichnis gibt es nicht. SELVA-TRIX legt es an: Menü "
              "»Datenpfad«, »Zusätzlichen Pfad anlegen«.\n");
}

}  // namespace
