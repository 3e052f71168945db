/*
 * Turns a CSV file or a workbook into an InputTable: cells as trimmed CP437 text in the order of
 * the known columns, with refused rows and notes beside them. read_input_table picks the reader by
 * the first piece of the file, and both readers hand their rows to one RowCollector, which
 * recognises the header and stops an overlong file. Rows keep their bytes until the last is read,
 * because a guessed encoding is settled only then; header_order then maps the columns and add_row
 * converts the cells. A fault of the whole file throws Refusal, a fault of one row goes into
 * table.refused.
 */
#include "tool/import/import_table.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "tool/import/csv_input.h"
#include "tool/import/workbook_input.h"
#include "tool/school/refusal.h"
#include "tool/school/sheet.h"

namespace fs = std::filesystem;

namespace {

// Columns a spreadsheet of ours or a school's may hold that no import needs.
constexpr std::string_view kPassedOver[] = {"nr", "nummer", "number", "no", "zugeteilt", "allocated", "teilnehmer"};

// Reading in pieces lets RowCollector refuse an overlong CSV file after a few of them, without
// holding the whole file in memory.
constexpr std::size_t kPieceSize = 64 * 1024;

// What a file is by its first bytes, for one that is neither CSV nor a workbook.
struct Signature {
    std::string_view bytes;
    const char* what;
};
// Compared byte for byte with the start of the file, upper and lower case apart. The literal
// before "ELF" is split because a \x escape takes in every hex digit that follows, so an E right
// behind it would become part of the number.
constexpr Signature kOtherFiles[] = {
    {"%PDF", "eine PDF-Datei"},
    {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1",
     "eine Datei im alten Office-Format (XLS oder DOC); bitte als XLSX, ODS oder CSV speichern"},
    {"\x89PNG", "ein PNG-Bild"},
    {"\xFF\xD8\xFF", "ein JPEG-Bild"},
    {"GIF8", "ein GIF-Bild"},
    {"{\\rtf", "ein RTF-Dokument"},
    {"\x1F\x8B", "ein gzip-Archiv"},
    {"\x7F"
     "ELF",
     "ein Programm"},
    {"<?xml", "eine XML-Datei"},
    {"<!DOCTYPE html", "eine HTML-Datei"},
    {"<html", "eine HTML-Datei"},
};

// XLSX and ODS are both ZIP archives, so this only tells a workbook from other files; which of the
// two it is, workbook_format finds out afterwards.
bool is_zip(std::string_view first) {
    return first.starts_with("PK\x03\x04") || first.starts_with(std::string_view("PK\x05\x06", 4));
}

// Returns quietly when no signature fits; the caller then reads the file as CSV.
void refuse_other_files(std::string_view first, const std::string& file_name) {
    for (const Signature& signature : kOtherFiles)
        if (first.starts_with(signature.bytes))
            throw Refusal(at_file(file_name, std::string("Die Datei ist ") + signature.what +
                                                 ", keine CSV-Datei und keine Arbeitsmappe (XLSX, ODS)."));
}

// The way through CP437 gives a header cell the same letters that is_header compared, so both look
// up the same key.
std::string utf8_cell(const std::string& bytes, Encoding encoding) {
    return cp437::to_utf8(to_cp437(bytes, encoding).text);
}

// Expects a key already reduced by column_key; the result is an index into columns, not a place in
// the file.
std::optional<std::size_t> known_column(const std::string& key, const std::vector<ImportColumn>& columns) {
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (std::find(columns[i].names.begin(), columns[i].names.end(), key) != columns[i].names.end()) return i;
    return std::nullopt;
}

bool passed_over(const std::string& key) {
    return std::find(std::begin(kPassedOver), std::end(kPassedOver), key) != std::end(kPassedOver);
}

Text trim(const Text& text) {
    return trim_left(trim_right(text));
}

// A header row: none of the places where the known order has a number
// holds one, and most of its filled cells are column names, or all the
// columns an import needs are named (a school's list with many columns of
// its own). So a project "Fussball;Max;5;13;1;20" with "Max" as its leader
// is a row, not a header.
bool is_header(const CsvRow& row, Encoding encoding, const std::vector<ImportColumn>& columns) {
    std::size_t filled = 0, names = 0;
    std::vector<bool> named(columns.size(), false);
    for (std::size_t i = 0; i < row.fields.size(); ++i) {
        Text cell = trim(to_cp437(row.fields[i], encoding).text);
        if (cell.empty()) continue;
        ++filled;
        // A number in a number column's place settles it at once, whatever the other cells say.
        // Only the known order counts here, as no header has given another yet.
        if (i < columns.size() && columns[i].number && whole_number(cell)) return false;
        std::string key = column_key(cp437::to_utf8(cell));
        std::optional<std::size_t> column = known_column(key, columns);
        if (column) named[*column] = true;
        if (column || passed_over(key)) ++names;
    }
    bool all_needed = true;
    for (std::size_t i = 0; i < columns.size(); ++i) all_needed = all_needed && (named[i] || !columns[i].required);
    // More than half must be names: 3 of 5 filled cells pass (6 > 5), 2 of 4 do not (4 > 4 fails).
    // Passed-over names count here too, but they do not help all_needed.
    return 2 * names > filled || all_needed;
}

// For each file column, the known column it holds, or none.
std::vector<std::optional<std::size_t>> header_order(const CsvRow& header, InputTable& table, Encoding encoding,
                                                     const std::vector<ImportColumn>& columns) {
    // One entry per header cell, empty ones included, so that the index of a field in a later row
    // is also its index here.
    std::vector<std::optional<std::size_t>> order;
    std::vector<bool> seen(columns.size(), false);
    for (const std::string& field : header.fields) {
        std::string name = utf8_cell(field, encoding);
        std::string key = column_key(name);
        std::optional<std::size_t> column = known_column(key, columns);
        // Two different headings can meet here as well, when both are names of the same known
        // column; the second one refuses the file.
        if (column && seen[*column])
            throw Refusal(at_line(table.file_name, header.line, "Die Spalte »" + name + "« steht zweimal da."));
        if (column) seen[*column] = true;
        // Blank header cells and the names in kPassedOver are left out without a note; other
        // unknown names are reported, so that a misspelt optional column does not vanish unseen.
        if (!column && !key.empty() && !passed_over(key))
            table.notes.push_back(at_line(table.file_name, header.line, "Die Spalte »" + name + "« wird übergangen."));
        order.push_back(column);
    }
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].required && !seen[i])
            throw Refusal(at_line(table.file_name, header.line, "Die Spalte »" + columns[i].title + "« fehlt."));
    return order;
}

// Some spreadsheets name the separator in a first line "sep=;"; that line
// stays as an empty line, so that the line numbers keep counting it. A
// "sep=" with nothing after it names none.
char separator_of(std::string& text) {
    // The end of the text counts as a line end, so a file holding nothing but the "sep=" line is
    // recognised too.
    auto line_end = [&](std::size_t at) { return at == text.size() || text[at] == '\r' || text[at] == '\n'; };
    if (text.starts_with("sep=") && line_end(4)) {
        text.erase(0, 4);
    } else if (text.starts_with("sep=") && line_end(5)) {
        char separator = text[4];
        text.erase(0, 5);
        return separator;
    }
    return detect_separator(text);
}

// Gives the cell as it stood in the file, for the report to show beside its transliterated form. A
// cell of blanks alone finds no first character and becomes empty.
std::string trimmed_utf8(const std::string& bytes, Encoding encoding) {
    std::size_t first = bytes.find_first_not_of(' '), last = bytes.find_last_not_of(' ');
    return as_utf8(first == std::string::npos ? "" : bytes.substr(first, last + 1 - first), encoding);
}

// The apostrophe the export puts before text that begins like a formula.
Text without_formula_guard(Text text) {
    // "'=A1" becomes "=A1", while an apostrophe before text that does not begin like a formula
    // stays. A lone apostrophe is kept by the size check.
    if (text.size() > 1 && text.front() == '\'' && starts_like_formula(std::string_view(text).substr(1)))
        text.erase(0, 1);
    return text;
}

void add_row(const CsvRow& row, const std::vector<std::optional<std::size_t>>& order, Encoding encoding,
             InputTable& table, std::size_t column_count) {
    auto refuse_row = [&](std::string reason) { table.refused.push_back({row.line, std::move(reason)}); };
    // Every known column gets a cell from the start, so a short row or a column the file lacks
    // leaves empty cells and later checks can index by column.
    InputRow input{row.line, std::vector<Text>(column_count), {}};
    std::string too_many = "Die Zeile hat mehr als " + std::to_string(order.size()) + " Felder.";
    // The first fault ends the row: it lands in table.refused, and the half-filled input is
    // dropped along with its changes.
    if (row.overfull) return refuse_row(too_many);
    for (std::size_t i = 0; i < row.fields.size(); ++i) {
        Conversion conversion = to_cp437(row.fields[i], encoding);
        std::optional<std::size_t> column = i < order.size() ? order[i] : std::nullopt;
        if (!column) {
            // Empty fields beyond the last column are tolerated, as trailing separators produce
            // them; one with text refuses the row. With 6 columns, "a;b;c;d;e;f;;" passes and
            // "a;b;c;d;e;f;;x" does not.
            if (i >= order.size() && !trim(conversion.text).empty()) return refuse_row(too_many);
            continue;
        }
        // Tested after the column lookup, so a character that CP437 lacks does no harm in a column
        // that is passed over.
        if (!conversion.missing.empty())
            return refuse_row("Das Zeichen »" + conversion.missing + "« gibt es im Zeichensatz des Programms nicht.");
        Text cell = without_formula_guard(trim(conversion.text));
        if (conversion.transliterated)
            input.changes.push_back(at_line(
                table.file_name, row.line,
                "»" + trimmed_utf8(row.fields[i], encoding) + "« als »" + cp437::to_utf8(cell) + "« übernommen."));
        input.cells[*column] = std::move(cell);
    }
    table.rows.push_back(std::move(input));
}

// The rows of the file as they are read, refused as soon as there are more
// than the data file can take. Whether the first row is a header is decided
// when it comes, in the encoding known by then.
class RowCollector {
  public:
    // Keeps references to the request, the file name and the columns, so all three must outlive
    // the collector.
    RowCollector(const InputRequest& request, const std::string& file_name, const std::vector<ImportColumn>& columns,
                 std::optional<Encoding> encoding)
        : request_(request), file_name_(file_name), columns_(columns), encoding_(encoding) {}

    void take(CsvRow&& row) {
        // The guess sees the fields before the header test, because the first row may have to be
        // decoded with it; later rows go on refining it.
        for (const std::string& field : row.fields) guess.see(field);
        // Runs again only while rows is empty, so the first row alone decides. A better guess from
        // later rows does not change the header.
        if (rows.empty()) header = is_header(row, encoding_.value_or(guess.guess()), columns_);
        // Tested before the row is stored, with one place more for a header. With most 300 and
        // present 298, the room is 2: a header and two rows fit, and the next row refuses the
        // file.
        if (static_cast<long>(rows.size()) >= room() + (header ? 1 : 0)) refuse_too_many(row.line);
        rows.push_back(std::move(row));
    }
    void know_encoding(Encoding encoding) { encoding_ = encoding; }

    std::vector<CsvRow> rows;
    EncodingGuess guess;
    bool header = false;

  private:
    // More records present than most allows gives a room of 0, not a negative one.
    long room() const { return std::max(0, request_.most - request_.present); }
    [[noreturn]] void refuse_too_many(long line) const {
        throw Refusal(at_line(file_name_, line,
                              "Mehr als " + std::to_string(request_.most) + " " + request_.what +
                                  " passen nicht in das Datenverzeichnis (" + std::to_string(request_.present) +
                                  " sind schon da)."));
    }

    const InputRequest& request_;
    const std::string& file_name_;
    const std::vector<ImportColumn>& columns_;
    std::optional<Encoding> encoding_;
};

std::string read_piece(std::ifstream& in, const std::string& file_name) {
    std::string piece(kPieceSize, '\0');
    in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
    // A short read at the end of the file also sets the stream's fail state, so only bad() tells a
    // real read error. The piece is then cut to the bytes that came, possibly none.
    if (in.bad()) throw Refusal(at_file(file_name, "Die Datei lässt sich nicht lesen."));
    piece.resize(static_cast<std::size_t>(in.gcount()));
    return piece;
}

// A CSV file, a piece at a time; returns its encoding.
Encoding read_csv_file(std::ifstream& in, std::string first, const InputRequest& request, RowCollector& collector,
                       const std::string& file_name) {
    std::optional<bool> utf16_little;
    if (first.starts_with(kUtf16LittleBom)) utf16_little = true;
    if (first.starts_with(kUtf16BigBom)) utf16_little = false;
    // Lives across all pieces, so that utf16_to_utf8 can carry over what the end of one piece cuts
    // off.
    std::string carry;
    auto text_of = [&](std::string piece) { return utf16_little ? utf16_to_utf8(piece, *utf16_little, carry) : piece; };
    // The two bytes of the UTF-16 mark are removed before decoding; a UTF-8 mark is removed below,
    // after it. Either would otherwise stick to the first cell and hide a "sep=" line.
    std::string text = utf16_little ? text_of(first.substr(2)) : first;
    bool bom = text.starts_with(utf8::kByteOrderMark);
    if (bom) text.erase(0, utf8::kByteOrderMark.size());
    // UTF-16 is already converted at this point, so the collector gets UTF-8 fields in both cases.
    // This must come before the first feed, which may deliver the header row.
    if (utf16_little || bom) collector.know_encoding(Encoding::Utf8);
    // separator_of may shorten text, so it has to run before the text is fed. It sees the first
    // piece only.
    CsvReader reader(separator_of(text), file_name);
    auto take = [&](std::vector<CsvRow> rows) {
        for (CsvRow& row : rows) collector.take(std::move(row));
    };
    take(reader.feed(text));
    while (in) take(reader.feed(text_of(read_piece(in, file_name))));
    // Hands over what the reader still holds, such as a last line without a line break.
    take(reader.finish());
    if (utf16_little) return Encoding::Utf16;
    if (request.encoding) return *request.encoding;
    // By now the guess has seen every field of the file, not just those of the first row.
    return bom ? Encoding::Utf8 : collector.guess.guess();
}

}  // namespace

std::string column_key(std::string_view utf8) {
    std::string key;
    for (char ch : utf8) {
        // "Schüler-Nr." and "schüler nr" both become "schülernr". The names in ImportColumn must
        // be written in this reduced form to be found.
        if (std::string_view(" \t.-_/#").find(ch) != std::string_view::npos) continue;
        key += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    return key;
}

InputTable read_input_table(const InputRequest& request, const std::vector<ImportColumn>& columns) {
    InputTable table;
    table.file_name = request.file.string();
    std::ifstream in(request.file, std::ios::binary);
    std::error_code ignored;
    // On some systems a directory opens like a file and fails only when read, hence the separate
    // test.
    if (!in || fs::is_directory(request.file, ignored))
        throw Refusal(at_file(table.file_name, "Die Datei lässt sich nicht öffnen."));
    std::string first = read_piece(in, table.file_name);

    // Workbook cells arrive as UTF-8, so an encoding asked for by the user has no effect on a
    // workbook.
    RowCollector collector(request, table.file_name, columns,
                           is_zip(first) ? std::optional(Encoding::Utf8) : request.encoding);
    Encoding encoding = Encoding::Utf8;
    if (is_zip(first)) {
        WorkbookFormat format = workbook_format(request.file, table.file_name);
        table.format = workbook_format_name(format);
        WorkbookRequest workbook{request.file, table.file_name, format, request.sheet,
                                 static_cast<std::size_t>(request.most)};
        read_workbook(workbook, [&](CsvRow&& row) { collector.take(std::move(row)); });
    } else {
        refuse_other_files(first, table.file_name);
        if (request.sheet)
            throw Refusal(at_file(table.file_name, "--sheet gilt nur für Arbeitsmappen (XLSX, ODS), nicht für CSV."));
        // The stream already stands behind the first piece, so that piece is passed along instead
        // of being read again.
        encoding = read_csv_file(in, std::move(first), request, collector, table.file_name);
        table.format = encoding_name(encoding);
    }

    const std::vector<CsvRow>& rows = collector.rows;
    bool header = collector.header;
    std::vector<std::optional<std::size_t>> order;
    if (header) {
        order = header_order(rows.front(), table, encoding, columns);
    } else {
        // Without a header the fields follow the known order up to the first named_only column.
        // The length of order is then also the number of fields a row may fill.
        for (std::size_t i = 0; i < columns.size() && !columns[i].named_only; ++i) order.push_back(i);
    }
    for (std::size_t r = header ? 1 : 0; r < rows.size(); ++r) add_row(rows[r], order, encoding, table, columns.size());
    return table;
}

std::optional<long> whole_number(const Text& cell) {
    // At most six digits, so std::stol cannot overflow: "007" gives 7, while "1000000", "-5" and
    // an empty cell give none.
    if (cell.empty() || cell.size() > 6 ||
        !std::all_of(cell.begin(), cell.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
        return std::nullopt;
    return std::stol(cell.bytes());
}
