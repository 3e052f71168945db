/*
 * Follows an XLSX archive from its package relationships to the workbook part, picks a sheet
 * there, finds that sheet's part by relationship id and turns its cells into rows for take_row. A
 * separate expat handler collects the content of each kind of part, and refusals inside a handler
 * go through fail(), which stops the parser instead of throwing. The shared strings have to be
 * read before the sheet, since cells of type "s" hold only an index into them. Finished rows
 * gather in the sheet handler's RowBuilder and are passed on between pieces, outside expat.
 */
#include "tool/import/xlsx_input.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "tool/school/text_encoding.h"

namespace workbook {

namespace {

struct Relationship {
    std::string id, type, target;
};

class RelationshipsHandler : public XmlHandler {
  public:
    void start(std::string_view name, const XML_Char** attributes) override {
        if (name != "Relationship") return;
        if (relationships.size() >= kMostRelationships)
            return fail("Die Arbeitsmappe hat mehr als " + std::to_string(kMostRelationships) +
                        " Verweise zwischen ihren Teilen; so viele braucht keine Klassen- oder Projektliste.");
        // A missing attribute becomes empty text rather than a refusal. An empty type matches
        // neither of the endings looked for later.
        Relationship relationship{attribute(attributes, "Id").value_or(""), attribute(attributes, "Type").value_or(""),
                                  attribute(attributes, "Target").value_or("")};
        for (const std::string* text : {&relationship.id, &relationship.type, &relationship.target})
            if (text->size() > kLongestReference)
                return fail("Ein Verweis zwischen den Teilen der Arbeitsmappe ist länger als " +
                            std::to_string(kLongestReference) + " Zeichen; so lange Verweise gibt es nicht.");
        relationships.push_back(std::move(relationship));
    }
    void end(std::string_view) override {}
    std::vector<Relationship> relationships;
};

struct SheetEntry {
    std::string name, relationship;
};

class WorkbookHandler : public XmlHandler {
  public:
    void start(std::string_view name, const XML_Char** attributes) override {
        if (name != "sheet") return;
        if (sheets.size() >= kMostSheets) return fail(too_many_sheets());
        // The relationship comes from the attribute with the local name "id" (r:id in the file),
        // not from sheetId, which is a different attribute and stays unread.
        SheetEntry sheet{attribute(attributes, "name").value_or(""), attribute(attributes, "id").value_or("")};
        if (!sheet_name_fits(sheet.name)) return fail(too_long_sheet_name());
        if (sheet.relationship.size() > kLongestReference)
            return fail("Ein Blatt der Arbeitsmappe verweist mit mehr als " + std::to_string(kLongestReference) +
                        " Zeichen auf seinen Teil; so lange Verweise gibt es nicht.");
        sheets.push_back(std::move(sheet));
    }
    void end(std::string_view) override {}
    std::vector<SheetEntry> sheets;
};

// Keeps one string per "si" element, the empty ones too, because a cell refers to a string by its
// position in the list. A formatted text is split over several "t" elements; they are joined, as
// current_ is emptied only at the borders of an "si".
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
            return fail("Die Arbeitsmappe hat mehr als " + std::to_string(kMostSharedStrings) +
                        " Texte; so viele braucht keine Klassen- oder Projektliste.");
        // The string object counts as well as its characters, so that a flood of empty texts also
        // reaches the bound: at 32 bytes per object, 500,000 empty strings count as 16,000,000
        // bytes.
        if ((kept_bytes_ += sizeof(std::string) + current_.size()) > kMostSharedBytes)
            return fail("Die Texte der Arbeitsmappe sind zusammen länger als " +
                        std::to_string(kMostSharedBytes >> 20) +
                        " MB; so viel braucht keine Klassen- oder Projektliste.");
        strings.push_back(std::move(current_));
        // A moved-from string has no specified content, so it is emptied before more text is
        // appended.
        current_.clear();
    }
    void text(std::string_view chars) override {
        if (in_text_) keep_text(current_, chars);
    }
    std::vector<std::string> strings;

  private:
    std::string current_;
    std::size_t kept_bytes_ = 0;
    int phonetic_ = 0;
    bool in_text_ = false;
};

// "C12" -> column 2 (from 0).
std::optional<std::size_t> column_of(const std::string& reference) {
    // Counts in base 26 with A as 1, so that AA follows Z: for "AB7", A gives 1, B gives 1 * 26 +
    // 2 = 28, and the result is column 27. A fourth letter or no leading capital gives nullopt,
    // and the caller then goes by the cell's position; the limit also keeps the sum small.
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
    XlsxSheetHandler(const std::vector<std::string>& strings) : strings_(strings) {}

    void start(std::string_view name, const XML_Char** attributes) override {
        if (name == "row") {
            // A row without a usable number follows the one before it. The cap at one past the
            // last row keeps line_ + 1 from overflowing on a huge number, yet still lets end_row
            // recognise the row as too far down.
            line_ = std::min(attribute_number(attributes, "r", line_ + 1), kLastSheetRow + 1);
            rows.row = CsvRow{line_, {}, false};
            next_column_ = 0;
        } else if (name == "c") {
            std::optional<std::string> reference = attribute(attributes, "r");
            std::optional<std::size_t> column = reference ? column_of(*reference) : std::nullopt;
            // A cell without a usable reference stands right of the one before it: after "D4"
            // (column 3) it gets column 4.
            column_ = column.value_or(next_column_);
            next_column_ = column_ + 1;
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
        // Text is collected only inside "v" and "t", so a formula's own text in "f" never mixes
        // with its value.
        if (name == "v" || name == "t") in_value_ = false;
        if (name == "rPh") --phonetic_;
        if (name == "c") end_cell();
        // A row without filled cells is not handed on, even past the last allowed row; its number
        // still counts, as line_ was set when it began.
        if (name == "row" && rows.filled()) end_row();
    }
    void text(std::string_view chars) override {
        if (in_value_) keep_text(value_, chars);
    }

    RowBuilder rows;

  private:
    void end_row() {
        if (line_ > kLastSheetRow) return fail(row_beyond_last());
        if (!rows.hand_on()) fail(too_many_row_bytes());
    }
    void end_cell() {
        std::string value;
        if (type_ == "s" && !value_.empty()) {
            char* end = nullptr;
            unsigned long index = std::strtoul(value_.c_str(), &end, 10);
            // The first test catches a value without digits. A number too large for strtoul comes
            // back as its maximum and so fails the range test.
            if (end == value_.c_str() || index >= strings_.size())
                return fail("Eine Zelle verweist auf einen Text, den es nicht gibt.", line_);
            value = strings_[index];
        } else if (type_ == "n") {
            value = number_text(value_);
        } else {
            value = value_;
        }
        // keep_text may have cut the value, but a cut text is still over the limit, so it is
        // refused here and never passed on shortened.
        if (too_long_cell(value)) return fail(std::string(kLongCellText), line_);
        rows.put(column_, std::move(value));
    }

    const std::vector<std::string>& strings_;
    long line_ = 0;
    std::size_t column_ = 0, next_column_ = 0;
    std::string type_, value_;
    bool in_value_ = false;
    int phonetic_ = 0;
};

// Keeps the slash, so that a name can be appended directly: "xl/workbook.xml" gives "xl/", and an
// entry at the top gives "".
std::string folder_of(const std::string& entry) {
    std::size_t slash = entry.rfind('/');
    return slash == std::string::npos ? "" : entry.substr(0, slash + 1);
}

// A relationship's target as an entry of the archive.
std::string entry_of(const std::string& folder, const std::string& target) {
    // A leading slash means the root of the archive, whose entry names have none; other targets
    // are relative to the folder, so "worksheets/sheet1.xml" under "xl/" becomes
    // "xl/worksheets/sheet1.xml".
    if (!target.empty() && target.front() == '/') return target.substr(1);
    return folder + target;
}

// An absent relationships part gives an empty list, leaving it to the caller to fall back on a
// usual name or to refuse.
std::vector<Relationship> relationships_of(Zip& zip, const std::string& entry, const std::string& file_name) {
    RelationshipsHandler handler;
    if (zip.has(entry)) parse_part(zip, entry, handler, file_name);
    return handler.relationships;
}

}  // namespace

std::string xlsx_workbook_entry(Zip& zip, const std::string& file_name) {
    // Only the end of the type is compared, because the strict and the transitional form of the
    // format use different prefixes.
    for (const Relationship& relationship : relationships_of(zip, "_rels/.rels", file_name))
        if (relationship.type.ends_with("/officeDocument")) return entry_of("", relationship.target);
    return "xl/workbook.xml";
}

void read_xlsx(Zip& zip, const WorkbookRequest& request, const std::function<void(CsvRow&&)>& take_row) {
    std::string workbook = xlsx_workbook_entry(zip, request.file_name);
    std::string folder = folder_of(workbook);
    WorkbookHandler sheets;
    parse_part(zip, workbook, sheets, request.file_name);
    if (sheets.sheets.empty()) refuse(request.file_name, "Die Arbeitsmappe hat kein Blatt.");
    std::vector<std::string> names;
    for (const SheetEntry& sheet : sheets.sheets) names.push_back(shown_name(sheet.name));
    // The name must match exactly, against the raw name and not the escaped one made for messages.
    // Without a requested name the first sheet is taken, which exists because an empty list was
    // refused above.
    auto chosen = request.sheet ? std::find_if(sheets.sheets.begin(), sheets.sheets.end(),
                                               [&](const SheetEntry& sheet) { return sheet.name == *request.sheet; })
                                : sheets.sheets.begin();
    if (chosen == sheets.sheets.end()) refuse_missing_sheet(request, names);

    // The strings' usual place stands unless a relationship names another. For "xl/workbook.xml"
    // the relationships are read from "xl/_rels/workbook.xml.rels".
    std::string sheet_entry, strings_entry = folder + "sharedStrings.xml";
    for (const Relationship& relationship :
         relationships_of(zip, folder + "_rels/" + workbook.substr(folder.size()) + ".rels", request.file_name)) {
        if (relationship.id == chosen->relationship) sheet_entry = entry_of(folder, relationship.target);
        if (relationship.type.ends_with("/sharedStrings")) strings_entry = entry_of(folder, relationship.target);
    }
    if (sheet_entry.empty())
        refuse(request.file_name, "Das Blatt »" + shown_name(chosen->name) + "« fehlt in der Arbeitsmappe.");

    SharedStringsHandler strings;
    // A workbook may do without shared strings; the list then stays empty, and a cell that refers
    // to one is refused.
    if (zip.has(strings_entry)) parse_part(zip, strings_entry, strings, request.file_name);
    XlsxSheetHandler sheet(strings.strings);
    parse_part(zip, sheet_entry, sheet, request.file_name, [&] {
        // The exchange empties the list before the first row is passed on, so no row is delivered
        // twice and the next piece starts afresh.
        for (CsvRow& row : std::exchange(sheet.rows.ready, {})) take_row(std::move(row));
    });
}

}  // namespace workbook
