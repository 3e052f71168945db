/*
 * Reads one sheet of an XLSX or ODS workbook and hands its filled rows to a callback as CSV rows.
 * The ZIP entry streams in pieces through expat, whose handlers collect cells in a RowBuilder;
 * between pieces parse_part() lets the finished rows go out. Handlers record a failure and stop
 * the parser, and parse_part() turns that into a Refusal, which can therefore come after earlier
 * rows were delivered. XLSX needs a fixed order: sheet list, relationships, shared strings, then
 * the cells that index those strings. ODS has its sheets in one part, so the sheet is chosen while
 * reading.
 */
#include "exchange/workbook_input.h"

#include <expat.h>
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "exchange/refusal.h"
#include "exchange/text_encoding.h"

namespace fs = std::filesystem;

namespace {

// The small parts of a workbook (its list of sheets, relationships, the
// type of an OpenDocument) are read whole, up to this size.
constexpr zip_int64_t kLargestSmallPart = 4 << 20;
// Shared strings beyond this many are no class or project list.
constexpr std::size_t kMostSharedStrings = 1'000'000;
// A text may be cut here: four bytes per character at most.
constexpr std::size_t kKeptBytes = 4 * kLongestCell + 1;

[[noreturn]] void refuse(const std::string& file_name, const std::string& message) {
    throw Refusal(at_file(file_name, message));
}

// Owns the open archive. Copying is ruled out because two owners would release the same handle
// twice.
class Zip {
  public:
    Zip(const fs::path& file, const std::string& file_name) : file_name_(file_name) {
        int error = 0;
        archive_ = zip_open(file.c_str(), ZIP_RDONLY, &error);
        if (!archive_) refuse(file_name_, "Die Datei ist kein lesbares ZIP-Archiv, also keine Arbeitsmappe.");
    }
    // Discarding closes the archive without writing anything back.
    ~Zip() { zip_discard(archive_); }
    Zip(const Zip&) = delete;
    Zip& operator=(const Zip&) = delete;

    bool has(const std::string& entry) const { return zip_name_locate(archive_, entry.c_str(), 0) >= 0; }

    // Calls `piece` with the entry's bytes a piece at a time, until it returns false.
    template <class Piece>
    void stream(const std::string& entry, Piece&& piece) const {
        zip_file_t* part = zip_fopen(archive_, entry.c_str(), 0);
        if (!part) refuse(file_name_, "Der Teil »" + entry + "« der Arbeitsmappe fehlt oder ist nicht lesbar.");
        // Closes the entry on each way out, including an exception thrown by `piece`.
        std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> owner(part, zip_fclose);
        std::vector<char> buffer(64 * 1024);
        for (;;) {
            zip_int64_t got = zip_fread(part, buffer.data(), buffer.size());
            if (got < 0) refuse(file_name_, "Der Teil »" + entry + "« der Arbeitsmappe ist beschädigt.");
            // The end is reported as an empty last piece, not by silence: expat needs that final
            // call to notice a document that breaks off early.
            bool last = got == 0;
            if (!piece(std::string_view(buffer.data(), static_cast<std::size_t>(got)), last) || last) return;
        }
    }

    // Counts the unpacked bytes as they arrive instead of relying on a stated size, so at most one
    // 64 KiB piece is held beyond the limit.
    std::string read_small(const std::string& entry) const {
        std::string bytes;
        stream(entry, [&](std::string_view piece, bool) {
            bytes += piece;
            if (static_cast<zip_int64_t>(bytes.size()) > kLargestSmallPart)
                refuse(file_name_, "Der Teil »" + entry + "« der Arbeitsmappe ist zu groß.");
            return true;
        });
        return bytes;
    }

  private:
    std::string file_name_;
    zip_t* archive_ = nullptr;
};

// The parser joins namespace and name with '|', so "uri|table" becomes "table". Matching by local
// name makes the prefix a workbook chose irrelevant.
std::string_view local_name(const XML_Char* name) {
    std::string_view full(name);
    std::size_t bar = full.rfind('|');
    return bar == std::string_view::npos ? full : full.substr(bar + 1);
}

// expat passes names and values in turn, ended by a null pointer. The first attribute with the
// local name wins, so "id" also finds r:id.
std::optional<std::string> attribute(const XML_Char** attributes, std::string_view local) {
    for (std::size_t i = 0; attributes[i]; i += 2)
        if (local_name(attributes[i]) == local) return std::string(attributes[i + 1]);
    return std::nullopt;
}

// Only a positive number counts; missing, zero, negative or non-numeric text gives `otherwise`.
long attribute_number(const XML_Char** attributes, std::string_view local, long otherwise) {
    std::optional<std::string> text = attribute(attributes, local);
    if (!text) return otherwise;
    char* end = nullptr;
    long value = std::strtol(text->c_str(), &end, 10);
    return end != text->c_str() && value > 0 ? value : otherwise;
}

// Reads a part with expat. The callbacks are C and must not throw: a
// handler notes a failure (or that it has what it needs) and stops the parser.
class XmlHandler {
  public:
    virtual ~XmlHandler() = default;
    virtual void start(std::string_view name, const XML_Char** attributes) = 0;
    virtual void end(std::string_view name) = 0;
    virtual void text(std::string_view) {}

    // Keeps the first failure, because expat may still make a few callbacks after it was told to
    // stop.
    void fail(std::string message, long line = 0) {
        if (failure.empty()) {
            failure = std::move(message);
            failure_line = line;
        }
        stop();
    }
    // XML_FALSE makes the stop final. XML_Parse then reports an error, and `done` is what tells
    // this wanted stop from broken XML.
    void stop() {
        done = true;
        XML_StopParser(parser, XML_FALSE);
    }

    // Set by parse_part() before any callback runs; stop() depends on it.
    XML_Parser parser = nullptr;
    std::string failure;
    long failure_line = 0;  // the sheet's row, where there is one
    bool done = false;
};

// The user data must be a pointer to the XmlHandler base, as parse_part() sets it, for this cast
// to be valid.
void on_start(void* data, const XML_Char* name, const XML_Char** attributes) {
    static_cast<XmlHandler*>(data)->start(local_name(name), attributes);
}
void on_end(void* data, const XML_Char* name) {
    static_cast<XmlHandler*>(data)->end(local_name(name));
}
// The text is not null-terminated, and one run of text may arrive in several calls, so handlers
// append instead of assigning.
void on_text(void* data, const XML_Char* text, int length) {
    static_cast<XmlHandler*>(data)->text(std::string_view(text, static_cast<std::size_t>(length)));
}

// `after_piece` runs after each piece, outside expat, and may throw.
void parse_part(const Zip& zip, const std::string& entry, XmlHandler& handler, const std::string& file_name,
                const std::function<void()>& after_piece = {}) {
    std::unique_ptr<std::remove_pointer_t<XML_Parser>, void (*)(XML_Parser)> parser(XML_ParserCreateNS(nullptr, '|'),
                                                                                    XML_ParserFree);
    if (!parser) throw std::bad_alloc();
    handler.parser = parser.get();
    XML_SetUserData(parser.get(), &handler);
    XML_SetElementHandler(parser.get(), on_start, on_end);
    XML_SetCharacterDataHandler(parser.get(), on_text);
    zip.stream(entry, [&](std::string_view piece, bool last) {
        XML_Status status =
            XML_Parse(parser.get(), piece.data(), static_cast<int>(piece.size()), last ? XML_TRUE : XML_FALSE);
        // The handler's own failure is looked at before the parser status, since stopping the
        // parser also yields XML_STATUS_ERROR and would otherwise hide the real message.
        if (!handler.failure.empty() && handler.failure_line > 0)
            throw Refusal(at_line(file_name, handler.failure_line, handler.failure));
        if (!handler.failure.empty()) refuse(file_name, handler.failure);
        if (status == XML_STATUS_ERROR && !handler.done)
            refuse(file_name, "Der Teil »" + entry + "« der Arbeitsmappe ist kein gültiges XML (Zeile " +
                                  std::to_string(XML_GetCurrentLineNumber(parser.get())) + ").");
        // Reached only when the piece brought no failure, so rows completed in a failing piece are
        // not handed on. It still runs for the piece in which the handler stopped on purpose.
        if (after_piece) after_piece();
        return !handler.done;
    });
}

// A number cell as its digits when it is whole ("5" for 5 and 5.0), otherwise as written.
std::string number_text(const std::string& value) {
    // "1e3" becomes "1000", and 3.0000000001 lies within the tolerance and becomes "3", while
    // "2.5" stays. Below 1e15 a double holds whole numbers exactly and llround cannot overflow.
    // Empty text is returned as it is, so a blank cell stays blank.
    char* end = nullptr;
    double number = std::strtod(value.c_str(), &end);
    if (end == value.c_str() || !std::isfinite(number) || std::fabs(number) >= 1e15 ||
        std::fabs(number - std::round(number)) > 1e-9)
        return value;
    return std::to_string(std::llround(number));
}

// Bounds the memory one cell can take. At 4 * kLongestCell + 1 bytes a text must have more than
// kLongestCell characters, so the cut never lets an overlong cell pass the later length check.
void keep_text(std::string& text, std::string_view more) {
    if (text.size() < kKeptBytes) text += more.substr(0, kKeptBytes - text.size());
}

// The cells of the row being read, and the rows read but not yet handed on.
struct RowBuilder {
    CsvRow row;
    // Filled inside the parser callbacks and emptied between pieces.
    std::vector<CsvRow> ready;

    // Blank values are dropped, so trailing blanks do not lengthen a row. A filled value beyond
    // kMostFields is not stored but marks the row as overfull.
    void put(std::size_t column, std::string value) {
        bool filled = value.find_first_not_of(" \t") != std::string::npos;
        if (column >= kMostFields) {
            row.overfull = row.overfull || filled;
            return;
        }
        if (!filled) return;
        // Skipped columns become empty fields: values in columns 0 and 3 give four fields.
        if (row.fields.size() <= column) row.fields.resize(column + 1);
        row.fields[column] = std::move(value);
    }
    bool filled() const { return !row.fields.empty(); }
};

// --- XLSX ---------------------------------------------------------------

struct Relationship {
    std::string id, type, target;
};

// A missing attribute becomes an empty string, so an incomplete entry is kept and does not stop
// the reading.
class RelationshipsHandler : public XmlHandler {
  public:
    void start(std::string_view name, const XML_Char** attributes) override {
        if (name != "Relationship") return;
        relationships.push_back({attribute(attributes, "Id").value_or(""), attribute(attributes, "Type").value_or(""),
                                 attribute(attributes, "Target").value_or("")});
    }
    void end(std::string_view) override {}
    std::vector<Relationship> relationships;
};

struct SheetEntry {
    std::string name, relationship;
};

// Keeps the sheets in document order, which makes the first one the default. The "id" is the key
// into the workbook's relationships.
class WorkbookHandler : public XmlHandler {
  public:
    void start(std::string_view name, const XML_Char** attributes) override {
        if (name == "sheet")
            sheets.push_back({attribute(attributes, "name").value_or(""), attribute(attributes, "id").value_or("")});
    }
    void end(std::string_view) override {}
    std::vector<SheetEntry> sheets;
};

// Collects the texts that cells refer to by position. One "si" can hold several "t" runs of
// differently formatted text, which are joined; an empty "si" must be stored too, or all later
// indexes would shift.
class SharedStringsHandler : public XmlHandler {
  public:
    void start(std::string_view name, const XML_Char**) override {
        if (name == "si") current_.clear();
        if (name == "rPh") ++phonetic_;  // reading aids of East Asian text, not part of it
        if (name == "t" && phonetic_ == 0) in_text_ = true;
    }
    void end(std::string_view name) override {
        if (name == "t") in_text_ = false;
        if (name == "rPh") --phonetic_;
        if (name != "si") return;
        if (strings.size() >= kMostSharedStrings)
            return fail("Die Arbeitsmappe hat mehr Texte, als eine Klassen- oder Projektliste braucht.");
        strings.push_back(std::move(current_));
        // A moved-from string has no guaranteed content, hence the explicit clear.
        current_.clear();
    }
    void text(std::string_view chars) override {
        if (in_text_) keep_text(current_, chars);
    }
    std::vector<std::string> strings;

  private:
    std::string current_;
    int phonetic_ = 0;
    bool in_text_ = false;
};

// "C12" -> column 2 (from 0).
std::optional<std::size_t> column_of(const std::string& reference) {
    // Counts in base 26 with A as 1: "C" is 3, so column 2; "AB" is 1 * 26 + 2 = 28, so column 27.
    // The limit of three letters keeps the number small, and a reference without leading capitals
    // gives none.
    std::size_t column = 0, letters = 0;
    for (char ch : reference) {
        if (ch < 'A' || ch > 'Z') break;
        column = column * 26 + static_cast<std::size_t>(ch - 'A' + 1);
        if (++letters > 3) return std::nullopt;
    }
    if (letters == 0) return std::nullopt;
    return column - 1;
}

class XlsxSheetHandler : public XmlHandler {
  public:
    // Holds the strings by reference, so they must be complete and outlive this handler.
    XlsxSheetHandler(const std::vector<std::string>& strings) : strings_(strings) {}

    void start(std::string_view name, const XML_Char** attributes) override {
        if (name == "row") {
            // A row without a number follows the one before it, starting at 1.
            line_ = attribute_number(attributes, "r", line_ + 1);
            rows.row = CsvRow{line_, {}, false};
            next_column_ = 0;
        } else if (name == "c") {
            std::optional<std::string> reference = attribute(attributes, "r");
            std::optional<std::size_t> column = reference ? column_of(*reference) : std::nullopt;
            // A cell without a usable reference goes right after the previous one: behind A1 it
            // lands in column 1.
            column_ = column.value_or(next_column_);
            next_column_ = column_ + 1;
            // A cell without a type is a number.
            type_ = attribute(attributes, "t").value_or("n");
            value_.clear();
        } else if (name == "v") {
            in_value_ = true;
        } else if (name == "rPh") {
            ++phonetic_;
        } else if (name == "t" && phonetic_ == 0) {
            in_value_ = true;  // the text of an inline string
        }
    }
    void end(std::string_view name) override {
        if (name == "v" || name == "t") in_value_ = false;
        if (name == "rPh") --phonetic_;
        if (name == "c") end_cell();
        // Rows without a stored field are skipped; their line numbers still count, because the
        // next row takes its own or adds one to `line_`.
        if (name == "row" && rows.filled()) rows.ready.push_back(std::move(rows.row));
    }
    void text(std::string_view chars) override {
        if (in_value_) keep_text(value_, chars);
    }

    RowBuilder rows;

  private:
    void end_cell() {
        std::string value;
        if (type_ == "s") {
            char* end = nullptr;
            // A shared text is stored as its index. A negative number wraps to a huge value here
            // and fails the range check like any other bad index.
            unsigned long index = std::strtoul(value_.c_str(), &end, 10);
            if (end == value_.c_str() || index >= strings_.size())
                return fail("Eine Zelle verweist auf einen Text, den es nicht gibt.", line_);
            value = strings_[index];
        } else if (type_ == "n") {
            value = number_text(value_);
        } else {
            // Other types, such as inline strings and formula texts, are taken as written.
            value = value_;
        }
        // The limit counts characters, not bytes, so umlauts do not shorten what a cell may hold.
        if (utf8_characters(value) > kLongestCell) return fail(std::string(kLongCellText), line_);
        rows.put(column_, std::move(value));
    }

    const std::vector<std::string>& strings_;
    long line_ = 0;
    std::size_t column_ = 0, next_column_ = 0;
    std::string type_, value_;
    bool in_value_ = false;
    int phonetic_ = 0;
};

// Keeps the slash so that targets can be appended: "xl/workbook.xml" gives "xl/", a name without a
// slash gives "".
std::string folder_of(const std::string& entry) {
    std::size_t slash = entry.rfind('/');
    return slash == std::string::npos ? "" : entry.substr(0, slash + 1);
}

// A relationship's target as an entry of the archive.
std::string entry_of(const std::string& folder, const std::string& target) {
    // A leading slash means the root of the archive, whose entry names carry no slash; other
    // targets are relative to `folder`. "worksheets/sheet1.xml" in "xl/" becomes
    // "xl/worksheets/sheet1.xml".
    if (!target.empty() && target.front() == '/') return target.substr(1);
    return folder + target;
}

std::vector<Relationship> relationships_of(const Zip& zip, const std::string& entry, const std::string& file_name) {
    RelationshipsHandler handler;
    // An absent part counts as an empty list, which lets callers fall back on the usual entry
    // names.
    if (zip.has(entry)) parse_part(zip, entry, handler, file_name);
    return handler.relationships;
}

std::string workbook_entry(const Zip& zip, const std::string& file_name) {
    // Compares only the end of the type, since its leading URI differs between the variants of the
    // format.
    for (const Relationship& relationship : relationships_of(zip, "_rels/.rels", file_name))
        if (relationship.type.ends_with("/officeDocument")) return entry_of("", relationship.target);
    return "xl/workbook.xml";
}

std::string sheet_list(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "»" : ", »") + name + "«";
    return list;
}

// Reads *request.sheet, so it may be called only when a sheet was asked for by name.
[[noreturn]] void refuse_missing_sheet(const WorkbookRequest& request, const std::vector<std::string>& names) {
    refuse(request.file_name,
           "Die Arbeitsmappe hat kein Blatt »" + *request.sheet + "«; ihre Blätter: " + sheet_list(names) + ".");
}

// Shown names never carry control codes to the terminal.
std::string shown_name(const std::string& utf8) {
    std::string out;
    // The cast matters: where char is signed, UTF-8 bytes from 0x80 up would be negative and taken
    // for control codes. They pass unchanged, which keeps umlauts whole.
    for (char ch : utf8)
        out += static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F ? shown(static_cast<unsigned char>(ch))
                                                                   : std::string(1, ch);
    return out;
}

void read_xlsx(const Zip& zip, const WorkbookRequest& request, const std::function<void(CsvRow&&)>& take_row) {
    std::string workbook = workbook_entry(zip, request.file_name);
    std::string folder = folder_of(workbook);
    WorkbookHandler sheets;
    parse_part(zip, workbook, sheets, request.file_name);
    // Must come before the choice below, which takes the first sheet when none was named.
    if (sheets.sheets.empty()) refuse(request.file_name, "Die Arbeitsmappe hat kein Blatt.");
    std::vector<std::string> names;
    for (const SheetEntry& sheet : sheets.sheets) names.push_back(shown_name(sheet.name));
    // Compares the raw name, not the shown one; among equal names the first wins.
    auto chosen = request.sheet ? std::find_if(sheets.sheets.begin(), sheets.sheets.end(),
                                               [&](const SheetEntry& sheet) { return sheet.name == *request.sheet; })
                                : sheets.sheets.begin();
    if (chosen == sheets.sheets.end()) refuse_missing_sheet(request, names);

    std::string sheet_entry, strings_entry = folder + "sharedStrings.xml";
    // The relationships of "xl/workbook.xml" stand in "xl/_rels/workbook.xml.rels". They lead from
    // the sheet's id to its entry and may also replace the default place of the shared strings.
    for (const Relationship& relationship :
         relationships_of(zip, folder + "_rels/" + workbook.substr(folder.size()) + ".rels", request.file_name)) {
        if (relationship.id == chosen->relationship) sheet_entry = entry_of(folder, relationship.target);
        if (relationship.type.ends_with("/sharedStrings")) strings_entry = entry_of(folder, relationship.target);
    }
    if (sheet_entry.empty())
        refuse(request.file_name, "Das Blatt »" + shown_name(chosen->name) + "« fehlt in der Arbeitsmappe.");

    SharedStringsHandler strings;
    // A workbook without shared strings is accepted; a cell that refers to one is then refused by
    // the sheet handler.
    if (zip.has(strings_entry)) parse_part(zip, strings_entry, strings, request.file_name);
    XlsxSheetHandler sheet(strings.strings);
    parse_part(zip, sheet_entry, sheet, request.file_name, [&] {
        // The exchange empties the list before the rows go out, so no row is delivered twice and
        // only the rows finished in one piece are held.
        for (CsvRow& row : std::exchange(sheet.rows.ready, {})) take_row(std::move(row));
    });
}

// --- ODS ----------------------------------------------------------------

class OdsContentHandler : public XmlHandler {
  public:
    // Keeps a reference to the request, which must outlive the handler.
    OdsContentHandler(const WorkbookRequest& request) : request_(request) {}

    void start(std::string_view name, const XML_Char** attributes) override {
        if (name == "table") {
            // The depth is counted even for tables inside cells, so that their end tags do not
            // close the sheet.
            if (table_depth_++ > 0) return;  // a table inside a cell
            std::string table_name = attribute(attributes, "name").value_or("");
            names.push_back(shown_name(table_name));
            // Without a requested name the first table is taken. `found` stops a second table of
            // the same name from being chosen.
            chosen_ = !found && (request_.sheet ? table_name == *request_.sheet : true);
            found = found || chosen_;
            return;
        }
        if (!chosen_ || table_depth_ != 1) return;
        // A cell's annotation has paragraphs of its own, which would otherwise run into the cell's
        // text.
        if (name == "annotation") ++annotation_;
        if (annotation_ > 0) return;
        if (name == "table-row") {
            row_repeat_ = attribute_number(attributes, "number-rows-repeated", 1);
            rows.row = CsvRow{line_, {}, false};
            column_ = 0;
        } else if (name == "table-cell" || name == "covered-table-cell") {
            // A covered cell lies under a merged one but still takes up its column, so it is
            // counted like any other.
            cell_repeat_ = attribute_number(attributes, "number-columns-repeated", 1);
            std::string type = attribute(attributes, "value-type").value_or("");
            // Numbers come from the value attribute; their paragraphs hold only the formatted
            // display and are ignored.
            number_ = type == "float" || type == "percentage" || type == "currency";
            value_ = number_ ? number_text(attribute(attributes, "value").value_or("")) : "";
            paragraphs_ = 0;
        } else if (name == "p" || name == "h") {
            // Paragraphs of one cell are joined by line breaks, with none before the first.
            if (paragraphs_++ > 0 && !number_) keep_text(value_, "\n");
            in_paragraph_ = true;
        } else if (in_paragraph_ && !number_) {
            // ODS writes runs of spaces as an element with a count. The count is capped at 500 so
            // that a huge one cannot demand a huge string.
            if (name == "s")
                keep_text(
                    value_,
                    std::string(static_cast<std::size_t>(std::min(attribute_number(attributes, "c", 1), 500L)), ' '));
            if (name == "tab") keep_text(value_, "\t");
            if (name == "line-break") keep_text(value_, "\n");
        }
    }
    void end(std::string_view name) override {
        if (name == "table") {
            // By now `names` may lack later sheets, which does no harm: it is used only when no
            // sheet was found.
            if (--table_depth_ == 0 && chosen_) stop();  // the rest of the workbook is not needed
            return;
        }
        if (!chosen_ || table_depth_ != 1) return;
        if (name == "annotation") {
            --annotation_;
            return;
        }
        if (annotation_ > 0) return;
        if (name == "p" || name == "h") in_paragraph_ = false;
        if (name == "table-cell" || name == "covered-table-cell") end_cell();
        if (name == "table-row") end_row();
    }
    void text(std::string_view chars) override {
        if (chosen_ && annotation_ == 0 && in_paragraph_ && !number_) keep_text(value_, chars);
    }

    RowBuilder rows;
    std::vector<std::string> names;
    bool found = false;

  private:
    void end_cell() {
        if (utf8_characters(value_) > kLongestCell) return fail(std::string(kLongCellText), line_);
        bool filled = value_.find_first_not_of(" \t") != std::string::npos;
        // Blank cells repeated to the sheet's edge are not spelled out.
        long copies = filled ? std::min<long>(cell_repeat_, static_cast<long>(kMostFields) + 1) : 1;
        for (long i = 0; i < copies; ++i) rows.put(column_ + static_cast<std::size_t>(i), value_);
        // Blank cells move the column on as well: one repeated 3 times at column 1 puts the next
        // cell at column 4.
        column_ += static_cast<std::size_t>(std::min<long>(cell_repeat_, 1 << 20));
    }
    void end_row() {
        if (rows.filled()) {
            // A filled row repeated to the sheet's end stops one past most_rows, which bounds
            // memory and still yields more rows than that limit.
            long copies = std::min<long>(row_repeat_, static_cast<long>(request_.most_rows) + 1);
            for (long i = 0; i < copies; ++i) {
                CsvRow copy = rows.row;
                copy.line = line_ + i;
                rows.ready.push_back(std::move(copy));
            }
        }
        line_ += row_repeat_;
    }

    const WorkbookRequest& request_;
    int table_depth_ = 0, annotation_ = 0, paragraphs_ = 0;
    bool chosen_ = false, in_paragraph_ = false, number_ = false;
    // Lines are counted here from the repeats, starting at 1, since no row number is read from the
    // sheet.
    long line_ = 1, row_repeat_ = 1, cell_repeat_ = 1;
    std::size_t column_ = 0;
    std::string value_;
};

void read_ods(const Zip& zip, const WorkbookRequest& request, const std::function<void(CsvRow&&)>& take_row) {
    OdsContentHandler content(request);
    parse_part(zip, "content.xml", content, request.file_name, [&] {
        for (CsvRow& row : std::exchange(content.rows.ready, {})) take_row(std::move(row));
    });
    // Whether the sheet exists is known only after the parse. With names but nothing found, a
    // sheet must have been requested, as refuse_missing_sheet() requires.
    if (content.found) return;
    if (content.names.empty()) refuse(request.file_name, "Die Arbeitsmappe hat kein Blatt.");
    refuse_missing_sheet(request, content.names);
}

constexpr std::string_view kOpenDocument = "application/vnd.oasis.opendocument.";

}  // namespace

WorkbookFormat workbook_format(const fs::path& file, const std::string& file_name) {
    Zip zip(file, file_name);
    if (zip.has("mimetype")) {
        std::string type = zip.read_small("mimetype");
        // Tested before the general prefix, which matches spreadsheets too. Comparing only the
        // beginning also admits spreadsheet templates.
        if (type.starts_with(std::string(kOpenDocument) + "spreadsheet")) return WorkbookFormat::Ods;
        if (type.starts_with(kOpenDocument))
            refuse(file_name, "Die Datei ist ein OpenDocument-Dokument, aber keine Tabelle (ODS).");
    }
    if (zip.has(workbook_entry(zip, file_name))) return WorkbookFormat::Xlsx;
    if (zip.has("word/document.xml")) refuse(file_name, "Die Datei ist ein Word-Dokument (DOCX), keine Arbeitsmappe.");
    if (zip.has("ppt/presentation.xml"))
        refuse(file_name, "Die Datei ist eine PowerPoint-Präsentation (PPTX), keine Arbeitsmappe.");
    refuse(file_name, "Die Datei ist ein ZIP-Archiv, aber keine Arbeitsmappe (XLSX, ODS).");
}

std::string workbook_format_name(WorkbookFormat format) {
    return format == WorkbookFormat::Xlsx ? "XLSX" : "ODS";
}

// Opens the archive anew and relies on request.format being right for it. The archive stays open
// while `take_row` runs and is closed even if that throws.
void read_workbook(const WorkbookRequest& request, const std::function<void(CsvRow&&)>& take_row) {
    Zip zip(request.file, request.file_name);
    if (request.format == WorkbookFormat::Xlsx)
        read_xlsx(zip, request, take_row);
    else
        read_ods(zip, request, take_row);
}
