#pragma once
// The pieces the workbook readers share: the ZIP container, its XML parts
// read with expat a piece at a time, and the row being built from cells.
#include <expat.h>
#include <zip.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tool/import/workbook_input.h"
#include "tool/school/refusal.h"

namespace workbook {

// A text may be cut here: four bytes per character at most, so that a cut
// text is still longer than kLongestCell.
inline constexpr std::size_t kKeptBytes = 4 * kLongestCell + 1;

// What reading one workbook may take, set from what a class list of 9,999
// students and a project list of 999 need (a sheet of them unpacks to about
// 10 MB, 250,000 XML elements and 80,000 texts), with room to spare; so a
// small hostile file is refused within a second and 200 MB.
inline constexpr zip_uint64_t kLargestPart = 48 << 20;      // unpacked bytes of one part read
inline constexpr zip_uint64_t kLargestWorkbook = 96 << 20;  // of all parts read
inline constexpr std::size_t kMostElements = 4'000'000;     // XML elements of all parts read: rows, cells, ...
inline constexpr std::size_t kDeepestNesting = 100;
inline constexpr std::size_t kParserMemory = 16 << 20;  // what the XML parser may hold for one part
inline constexpr std::size_t kMostRowBytes = 64 << 20;  // the rows handed on, their cells included
inline constexpr std::size_t kMostSharedStrings = 500'000;
inline constexpr std::size_t kMostSharedBytes = 32 << 20;  // the shared strings kept
inline constexpr std::size_t kMostRelationships = 10'000;
inline constexpr std::size_t kLongestReference = 1024;  // a relationship's id, type or target
inline constexpr std::size_t kMostSheets = 1000;
inline constexpr std::size_t kLongestSheetName = 255;  // characters
// The last row of the largest sheet a spreadsheet program makes; a filled
// row further down is refused, and line numbers never count past it.
inline constexpr long kLastSheetRow = 16'777'216;

[[noreturn]] void refuse(const std::string& file_name, const std::string& message);

class Zip {
  public:
    Zip(const std::filesystem::path& file, const std::string& file_name);
    ~Zip() { zip_discard(archive_); }
    Zip(const Zip&) = delete;
    Zip& operator=(const Zip&) = delete;

    bool has(const std::string& entry) const { return zip_name_locate(archive_, entry.c_str(), 0) >= 0; }

    // Calls `piece` with the entry's bytes a piece at a time, until it
    // returns false; a part larger than kLargestPart, or one that takes the
    // workbook's parts read beyond kLargestWorkbook, is refused, by its
    // stated size before anything of it is unpacked.
    template <class Piece>
    void stream(const std::string& entry, Piece&& piece) {
        zip_file_t* part = open_part(entry);
        std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> owner(part, zip_fclose);
        std::vector<char> buffer(64 * 1024);
        for (zip_uint64_t part_bytes = 0;;) {
            zip_int64_t got = zip_fread(part, buffer.data(), buffer.size());
            if (got < 0) refuse(file_name_, "Der Teil »" + entry + "« der Arbeitsmappe ist beschädigt.");
            check_size(entry, part_bytes += static_cast<zip_uint64_t>(got), static_cast<zip_uint64_t>(got));
            unpacked_ += static_cast<zip_uint64_t>(got);
            bool last = got == 0;
            if (!piece(std::string_view(buffer.data(), static_cast<std::size_t>(got)), last) || last) return;
        }
    }

    // A small part (the list of sheets, relationships), read whole.
    std::string read_small(const std::string& entry);

    // The XML elements of all parts read so far, counted by parse_part.
    std::size_t elements = 0;

  private:
    zip_file_t* open_part(const std::string& entry);
    // Refuses a part of `part_bytes`, or `more` bytes beyond what was unpacked so far.
    void check_size(const std::string& entry, zip_uint64_t part_bytes, zip_uint64_t more) const;

    std::string file_name_;
    zip_t* archive_ = nullptr;
    zip_uint64_t unpacked_ = 0;
};

// The name of an element or attribute without its namespace.
std::string_view local_name(const XML_Char* name);
std::optional<std::string> attribute(const XML_Char** attributes, std::string_view local);
// A whole number above 0, or `otherwise`.
long attribute_number(const XML_Char** attributes, std::string_view local, long otherwise);

// Reads a part with expat. The callbacks are C and must not throw: a
// handler notes a failure (or that it has what it needs) and stops the parser.
class XmlHandler {
  public:
    virtual ~XmlHandler() = default;
    virtual void start(std::string_view name, const XML_Char** attributes) = 0;
    virtual void end(std::string_view name) = 0;
    virtual void text(std::string_view) {}

    void fail(std::string message, long line = 0) {
        if (failure.empty()) {
            failure = std::move(message);
            failure_line = line;
        }
        stop();
    }
    void stop() {
        done = true;
        XML_StopParser(parser, XML_FALSE);
    }

    XML_Parser parser = nullptr;
    std::string failure;
    long failure_line = 0;  // the sheet's row, where there is one
    bool done = false;
    std::size_t depth = 0;
    std::size_t* elements = nullptr;  // of the whole workbook
};

// Reads one part. `after_piece` runs after each piece, outside expat, and may throw.
// Nesting deeper than kDeepestNesting, more than kMostElements in the
// workbook, or a part whose parsing needs more than kParserMemory is refused.
void parse_part(Zip& zip, const std::string& entry, XmlHandler& handler, const std::string& file_name,
                const std::function<void()>& after_piece = {});

// A number cell as its digits when it is whole ("5" for 5 and 5.0), otherwise as written.
std::string number_text(const std::string& value);

// Appends to a cell's text up to kKeptBytes.
void keep_text(std::string& text, std::string_view more);
void keep_blanks(std::string& text, std::size_t count);

// Refusals of a workbook beyond the bounds above, for the handlers.
std::string too_many_sheets();
std::string too_long_sheet_name();
std::string too_many_row_bytes();
std::string row_beyond_last();
// Whether a sheet's name has at most kLongestSheetName characters.
bool sheet_name_fits(const std::string& utf8);

// Where the next row begins after `repeats` rows from `line`: never past
// the row after kLastSheetRow, so no count overflows.
long line_after(long line, long repeats);

// The cells of the row being read, and the rows read but not yet handed on.
struct RowBuilder {
    CsvRow row;
    std::vector<CsvRow> ready;
    std::size_t handed_bytes = 0;  // of all rows handed on, their cells included

    void put(std::size_t column, std::string value) {
        bool filled = !blank_cell(value);
        if (column >= kMostFields) {
            row.overfull = row.overfull || filled;
            return;
        }
        if (!filled) return;
        if (row.fields.size() <= column) row.fields.resize(column + 1);
        row.fields[column] = std::move(value);
    }
    bool filled() const { return !row.fields.empty(); }

    // Hands the row on `copies` times, lines counting on from its own;
    // false when the rows handed on would hold more than kMostRowBytes.
    bool hand_on(long copies = 1) {
        std::size_t bytes = sizeof(CsvRow) + row.fields.size() * sizeof(std::string);
        for (const std::string& field : row.fields) bytes += field.size();
        for (long i = 0; i < copies; ++i) {
            if ((handed_bytes += bytes) > kMostRowBytes) return false;
            CsvRow copy = row;
            copy.line = row.line + i;
            ready.push_back(std::move(copy));
        }
        return true;
    }
};

// A sheet's name for a message, control codes escaped.
std::string shown_name(const std::string& utf8);

[[noreturn]] void refuse_missing_sheet(const WorkbookRequest& request, const std::vector<std::string>& names);

}  // namespace workbook
