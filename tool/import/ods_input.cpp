/*
 * Collects one table of a spreadsheet's content part while the XML streams by: element starts note
 * repeat counts and value types, text events fill the current cell, and element ends put the cell
 * into its row and the row into the builder. Finished rows wait there until a piece of XML has
 * been parsed, then go to the caller's `take_row`. Reading ends with the chosen table; if none
 * matched, the names gathered on the way go into the refusal.
 */
#include "tool/import/ods_input.h"

#include <algorithm>
#include <utility>

#include "tool/school/text_encoding.h"

namespace workbook {

namespace {

class OdsContentHandler : public XmlHandler {
  public:
    OdsContentHandler(const WorkbookRequest& request) : request_(request) {}

    void start(std::string_view name, const XML_Char** attributes) override {
        if (name == "table") {
            if (table_depth_++ > 0) return;  // a table inside a cell
            if (names.size() >= kMostSheets) return fail(too_many_sheets());
            std::string table_name = attribute(attributes, "name").value_or("");
            if (!sheet_name_fits(table_name)) return fail(too_long_sheet_name());
            names.push_back(shown_name(table_name));
            // The name is compared as the file has it; the form kept in `names` is for the
            // refusal's list. With no sheet requested, the first table is taken.
            chosen_ = !found && (request_.sheet ? table_name == *request_.sheet : true);
            found = found || chosen_;
            return;
        }
        if (!chosen_ || table_depth_ != 1) return;
        if (name == "annotation") ++annotation_;
        if (annotation_ > 0) return;
        if (name == "table-row") {
            row_repeat_ = attribute_number(attributes, "number-rows-repeated", 1);
            rows.row = CsvRow{line_, {}, false};
            column_ = 0;
        } else if (name == "table-cell" || name == "covered-table-cell") {
            cell_repeat_ = attribute_number(attributes, "number-columns-repeated", 1);
            std::string type = attribute(attributes, "value-type").value_or("");
            number_ = type == "float" || type == "percentage" || type == "currency";
            // A number is read from its value attribute, not from the displayed paragraph, so a
            // cell shown as "7,00" with the value "7" gives "7".
            value_ = number_ ? number_text(attribute(attributes, "value").value_or("")) : "";
            paragraphs_ = 0;
        } else if (name == "p" || name == "h") {
            if (paragraphs_++ > 0 && !number_) keep_text(value_, "\n");
            in_paragraph_ = true;
        } else if (in_paragraph_ && !number_) {
            if (name == "s") keep_blanks(value_, static_cast<std::size_t>(attribute_number(attributes, "c", 1)));
            if (name == "tab") keep_text(value_, "\t");
            if (name == "line-break") keep_text(value_, "\n");
        }
    }
    void end(std::string_view name) override {
        if (name == "table") {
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
        if (too_long_cell(value_)) return fail(std::string(kLongCellText), line_);
        bool filled = !blank_cell(value_);
        // Blank cells repeated to the sheet's edge are not spelled out.
        long copies = filled ? std::min<long>(cell_repeat_, static_cast<long>(kMostFields) + 1) : 1;
        // A filled cell is spelled out at most 65 times, one more than kMostFields: enough to pass
        // the column limit, while a huge repeat count costs neither time nor memory.
        for (long i = 0; i < copies; ++i) rows.put(column_ + static_cast<std::size_t>(i), value_);
        // Blank cells still move the column on by their repeat count, so a filled cell after three
        // blank ones lands in column 3, counted from 0.
        column_ += static_cast<std::size_t>(std::min<long>(cell_repeat_, 1 << 20));
    }
    void end_row() {
        if (rows.filled()) {
            if (line_ > kLastSheetRow) return fail(row_beyond_last());
            // The copies are cut to one more than `most_rows`, so an excess still shows without
            // being spelled out in full.
            if (!rows.hand_on(std::min<long>(row_repeat_, static_cast<long>(request_.most_rows) + 1)))
                return fail(too_many_row_bytes());
        }
        line_ = line_after(line_, row_repeat_);
    }

    const WorkbookRequest& request_;
    int table_depth_ = 0, annotation_ = 0, paragraphs_ = 0;
    bool chosen_ = false, in_paragraph_ = false, number_ = false;
    long line_ = 1, row_repeat_ = 1, cell_repeat_ = 1;
    std::size_t column_ = 0;
    std::string value_;
};

}  // namespace

void read_ods(Zip& zip, const WorkbookRequest& request, const std::function<void(CsvRow&&)>& take_row) {
    OdsContentHandler content(request);
    parse_part(zip, "content.xml", content, request.file_name, [&] {
        // The batch is taken out before it is handed on, so a row is delivered once and the
        // builder starts the next piece empty.
        for (CsvRow& row : std::exchange(content.rows.ready, {})) take_row(std::move(row));
    });
    if (content.found) return;
    if (content.names.empty()) refuse(request.file_name, "Die Arbeitsmappe hat kein Blatt.");
    // Without a requested sheet the first table would have set `found`, so `request.sheet` has a
    // value here.
    refuse_missing_sheet(request, content.names);
}

}  // namespace workbook
