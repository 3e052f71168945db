/*
 * Splits CSV bytes into rows with libcsv. read_csv() feeds the parser one line at a time and keeps
 * count of the lines, while the callbacks end_field() and end_row() fill a shared Collector.
 * Parser state carries over between lines, so a quoted field may span several of them.
 */
#include "exchange/csv_input.h"

#include <csv.h>

#include <algorithm>
#include <memory>

#include "exchange/refusal.h"

namespace {

// The libcsv parser state before the first byte of a row.
constexpr int kRowNotBegun = 0;

struct Collector {
    std::vector<CsvRow> rows;
    CsvRow row;
    long row_line = 1;
};

// The bytes are copied because libcsv reuses its buffer for the next field.
void end_field(void* bytes, std::size_t length, void* data) {
    auto& collector = *static_cast<Collector*>(data);
    collector.row.fields.emplace_back(bytes ? static_cast<const char*>(bytes) : "", bytes ? length : 0);
}

bool blank(const std::string& field) {
    return field.find_first_not_of(" \t") == std::string::npos;
}

void end_row(int, void* data) {
    auto& collector = *static_cast<Collector*>(data);
    collector.row.line = collector.row_line;
    // A row without any fields also passes this test and is dropped.
    if (!std::all_of(collector.row.fields.begin(), collector.row.fields.end(), blank))
        collector.rows.push_back(std::move(collector.row));
    collector.row = CsvRow{};
}

// libcsv strips spaces around unquoted fields; with this test a tab that is not the separator
// stays in the field.
int is_space(unsigned char ch) {
    return ch == ' ';
}

// Lines end with LF, CR LF or a lone CR; each piece keeps its line end.
std::vector<std::string_view> lines_of(std::string_view bytes) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        // In "a\r\nb" the CR is not alone, so the cut comes after the LF.
        bool lone_cr = bytes[at] == '\r' && (at + 1 == bytes.size() || bytes[at + 1] != '\n');
        if (bytes[at] == '\n' || lone_cr) {
            lines.push_back(bytes.substr(start, at + 1 - start));
            start = at + 1;
        }
    }
    if (start < bytes.size()) lines.push_back(bytes.substr(start));
    return lines;
}

}  // namespace

// A doubled quote toggles the state twice and so changes nothing. Lines without any separator are
// skipped. On a tie the semicolon wins over the tab and the tab over the comma: "a;b,c" gives a
// semicolon.
char detect_separator(std::string_view bytes) {
    int semicolons = 0, tabs = 0, commas = 0;
    bool quoted = false;
    for (char ch : bytes) {
        if (ch == '"') quoted = !quoted;
        if (quoted) continue;
        if (ch == '\n' || ch == '\r') {
            if (semicolons + tabs + commas > 0) break;
            continue;
        }
        semicolons += ch == ';';
        tabs += ch == '\t';
        commas += ch == ',';
    }
    if (semicolons >= tabs && semicolons >= commas && semicolons > 0) return ';';
    if (tabs >= commas && tabs > 0) return '\t';
    return ',';
}

std::vector<CsvRow> read_csv(std::string_view bytes, char separator, const std::string& file_name) {
    csv_parser parser;
    // The strict flags turn misplaced quotes, and a quote still open at the end, into errors.
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) throw std::bad_alloc();
    std::unique_ptr<csv_parser, void (*)(csv_parser*)> owner(&parser, csv_free);
    csv_set_delim(&parser, static_cast<unsigned char>(separator));
    csv_set_space_func(&parser, is_space);

    Collector collector;
    long line = 0;
    auto refuse = [&] {
        if (csv_error(&parser) == CSV_ENOMEM) throw std::bad_alloc();
        throw Refusal(at_line(file_name, collector.row_line,
                              "Die Anführungszeichen dieser Zeile sind nicht richtig gesetzt: ein Feld mit \" "
                              "steht ganz in Anführungszeichen, jedes \" darin doppelt."));
    };
    for (std::string_view piece : lines_of(bytes)) {
        ++line;
        if (parser.pstate == kRowNotBegun) collector.row_line = line;
        if (csv_parse(&parser, piece.data(), piece.size(), end_field, end_row, &collector) != piece.size()) refuse();
    }
    // Delivers a last row that has no line end, so it must run before the rows are returned.
    if (csv_fini(&parser, end_field, end_row, &collector) != 0) refuse();
    return std::move(collector.rows);
}
