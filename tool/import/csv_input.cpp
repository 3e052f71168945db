/*
 * Splits CSV bytes into rows with libcsv. Feed cuts each piece at its line ends, parse hands the
 * segments to the parser and counts lines, and the callbacks gather fields and finished rows in
 * the Collector, from which feed and finish take them. Pieces must come in file order, with finish
 * once at the end for a last row without a line end.
 */
#include "tool/import/csv_input.h"

#include <csv.h>

#include <algorithm>
#include <new>
#include <utility>

#include "tool/school/refusal.h"

namespace {

// The libcsv parser state before the first byte of a row.
constexpr int kRowNotBegun = 0;

// libcsv strips spaces around unquoted fields and by default counts tabs among them; here a tab
// stays part of the field.
int is_space(unsigned char ch) {
    return ch == ' ';
}

}  // namespace

// Filled by libcsv's callbacks, which are C and so must not throw: a fault
// is noted here and refused once the parser has returned.
struct CsvReader::Collector {
    std::vector<CsvRow> rows;
    CsvRow row;
    long row_line = 1;
    bool long_cell = false;
};

namespace {

void end_field(void* bytes, std::size_t length, void* data) {
    auto& collector = *static_cast<CsvReader::Collector*>(data);
    std::string field(bytes ? static_cast<const char*>(bytes) : "", bytes ? length : 0);
    if (too_long_cell(field)) collector.long_cell = true;
    // Blank fields beyond the limit are dropped silently, so trailing separators do not make a row
    // overfull.
    if (collector.row.fields.size() < kMostFields)
        collector.row.fields.push_back(std::move(field));
    else if (!blank_cell(field))
        collector.row.overfull = true;
}

void end_row(int, void* data) {
    auto& collector = *static_cast<CsvReader::Collector*>(data);
    collector.row.line = collector.row_line;
    if (!std::all_of(collector.row.fields.begin(), collector.row.fields.end(), blank_cell))
        collector.rows.push_back(std::move(collector.row));
    collector.row = CsvRow{};
}

}  // namespace

// Lines without a separator are skipped: after "Liste", the line "Name;Ort, Land" decides with one
// semicolon against one comma, and a tie goes to the semicolon. A doubled quote toggles twice and
// so changes nothing. A file of one column gives the comma.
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

CsvReader::CsvReader(char separator, std::string file_name)
    : file_name_(std::move(file_name)),
      parser_(std::make_unique<csv_parser>()),
      collector_(std::make_unique<Collector>()) {
    // The flags make misplaced quotes, and a quoted field still open at the end, errors instead of
    // data.
    if (csv_init(parser_.get(), CSV_STRICT | CSV_STRICT_FINI) != 0) throw std::bad_alloc();
    csv_set_delim(parser_.get(), static_cast<unsigned char>(separator));
    csv_set_space_func(parser_.get(), is_space);
}

CsvReader::~CsvReader() {
    csv_free(parser_.get());
}

void CsvReader::refuse_quotes() const {
    if (csv_error(parser_.get()) == CSV_ENOMEM) throw std::bad_alloc();
    throw Refusal(at_line(file_name_, collector_->row_line,
                          "Die Anführungszeichen dieser Zeile sind nicht richtig gesetzt: ein Feld mit \" "
                          "steht ganz in Anführungszeichen, jedes \" darin doppelt."));
}

// Also looks at the field still being read, so that a quote never closed is refused before it
// gathers the rest of the file.
void CsvReader::refuse_long_cell() const {
    // A field still open holds at most four bytes per character.
    if (collector_->long_cell || parser_->entry_pos > 4 * kLongestCell)
        throw Refusal(at_line(file_name_, collector_->row_line, std::string(kLongCellText)));
}

// One line or the part of it in this piece; lines end with LF, CR LF or a lone CR.
void CsvReader::parse(std::string_view segment) {
    // In "a\r\nb" the LF is a segment of its own and must not count as a second line. The member
    // after_cr_ carries this over from one piece to the next.
    bool lf_of_crlf = after_cr_ && segment == "\n";
    // A row that goes on over line ends in quotes keeps the line it began on.
    if (parser_->pstate == kRowNotBegun && !lf_of_crlf) collector_->row_line = line_;
    if (csv_parse(parser_.get(), segment.data(), segment.size(), end_field, end_row, collector_.get()) !=
        segment.size())
        refuse_quotes();
    refuse_long_cell();
    char last = segment.back();
    if (last == '\r' || (last == '\n' && !lf_of_crlf)) ++line_;
    after_cr_ = last == '\r';
}

std::vector<CsvRow> CsvReader::feed(std::string_view piece) {
    std::size_t start = 0;
    for (std::size_t at = 0; at < piece.size(); ++at) {
        if (piece[at] != '\n' && piece[at] != '\r') continue;
        parse(piece.substr(start, at + 1 - start));
        start = at + 1;
    }
    if (start < piece.size()) parse(piece.substr(start));
    return std::exchange(collector_->rows, {});
}

std::vector<CsvRow> CsvReader::finish() {
    if (csv_fini(parser_.get(), end_field, end_row, collector_.get()) != 0) refuse_quotes();
    refuse_long_cell();
    return std::exchange(collector_->rows, {});
}
