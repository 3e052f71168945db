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

[[noreturn]] void refuse(const std::string& file_name, const std::string& message);

class Zip {
  public:
    Zip(const std::filesystem::path& file, const std::string& file_name);
    ~Zip() { zip_discard(archive_); }
    Zip(const Zip&) = delete;
    Zip& operator=(const Zip&) = delete;

    bool has(const std::string& entry) const { return zip_name_locate(archive_, entry.c_str(), 0) >= 0; }

    // Calls `piece` with the entry's bytes a piece at a time, until it returns false.
    template <class Piece>
    void stream(const std::string& entry, Piece&& piece) const {
        zip_file_t* part = zip_fopen(archive_, entry.c_str(), 0);
        if (!part) refuse(file_name_, "Der Teil »" + entry + "« der Arbeitsmappe fehlt oder ist nicht lesbar.");
        std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> owner(part, zip_fclose);
        std::vector<char> buffer(64 * 1024);
        for (;;) {
            zip_int64_t got = zip_fread(part, buffer.data(), buffer.size());
            if (got < 0) refuse(file_name_, "Der Teil »" + entry + "« der Arbeitsmappe ist beschädigt.");
            bool last = got == 0;
            if (!piece(std::string_view(buffer.data(), static_cast<std::size_t>(got)), last) || last) return;
        }
    }

    // A small part (the list of sheets, relationships), read whole.
    std::string read_small(const std::string& entry) const;

  private:
    std::string file_name_;
    zip_t* archive_ = nullptr;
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
};

// Reads one part. `after_piece` runs after each piece, outside expat, and may throw.
void parse_part(const Zip& zip, const std::string& entry, XmlHandler& handler, const std::string& file_name,
                const std::function<void()>& after_piece = {});

// A number cell as its digits when it is whole ("5" for 5 and 5.0), otherwise as written.
std::string number_text(const std::string& value);

// Appends to a cell's text up to kKeptBytes.
void keep_text(std::string& text, std::string_view more);

// The cells of the row being read, and the rows read but not yet handed on.
struct RowBuilder {
    CsvRow row;
    std::vector<CsvRow> ready;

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
};

// A sheet's name for a message, control codes escaped.
std::string shown_name(const std::string& utf8);

[[noreturn]] void refuse_missing_sheet(const WorkbookRequest& request, const std::vector<std::string>& names);

}  // namespace workbook
