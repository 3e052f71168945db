/*
 * Turns a table into CSV text or an XLSX workbook and delivers it to a stream, a file or a device.
 * write_sheet chooses the way: without a file, CSV goes straight to the stream; a file to be
 * replaced is built under a temporary name beside it and renamed over it; any other target
 * receives the finished bytes in one call of write_through. libxlsxwriter insists on a file of its
 * own, so a workbook for such a target takes a detour through the temporary directory. A failed
 * write ends in a Refusal that names the file as the user gave it.
 */
#include "tool/school/sheet.h"

#include <sys/stat.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "files/text_file.h"
#include "text/utf8.h"
#include "tool/school/output_file.h"
#include "tool/school/refusal.h"
#include "tool/school/text_encoding.h"

namespace fs = std::filesystem;

namespace {

// Numbers come out as plain decimal digits. Serves both the CSV fields and the measuring of the
// columns, so it must not add the apostrophe itself.
std::string cell_text(const Cell& cell) {
    if (const long* number = std::get_if<long>(&cell)) return std::to_string(*number);
    return std::get<std::string>(cell);
}

// A text cell that a spreadsheet would take for a formula is written behind
// an apostrophe, so that opening the file computes nothing; the import takes
// the apostrophe away again.
std::string guarded_text(const Cell& cell) {
    std::string text = cell_text(cell);
    // Only text is guarded: the text "-5" becomes "'-5", while the number -5 stays as it is and
    // can still be calculated with.
    if (std::holds_alternative<std::string>(cell) && starts_like_formula(text)) return "'" + text;
    return text;
}

std::string csv_field(const std::string& text) {
    // A separator, a quote or a line break would split the field, and a blank at either end is
    // kept visible by the quotes. The test for empty text must come before front() and back(),
    // which need at least one character.
    bool quote = text.find_first_of(";\"\r\n") != std::string::npos ||
                 (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    return quote ? quoted_item(text) : text;
}

void csv_line(std::string& out, const std::vector<std::string>& fields) {
    // The separator goes before each field but the first, so an empty cell still holds its place:
    // "a", "", "b" gives a;;b.
    for (std::size_t i = 0; i < fields.size(); ++i) out += (i ? ";" : "") + csv_field(fields[i]);
    out += "\r\n";
}

std::vector<double> column_widths(const Sheet& sheet) {
    std::vector<std::size_t> widest;
    // Counted in characters, not bytes, so that "ü" widens a column by one and not by two.
    for (const std::string& title : sheet.header) widest.push_back(utf8::characters(title));
    for (const auto& row : sheet.rows)
        for (std::size_t column = 0; column < row.size(); ++column) {
            // A row may be longer than the header. Columns are visited from left to right, so at
            // most one entry is lacking at a time.
            if (column >= widest.size()) widest.push_back(0);
            widest[column] = std::max(widest[column], utf8::characters(cell_text(row[column])));
        }
    std::vector<double> widths;
    // Two characters of margin, then held between 6 and 60: a widest cell of 10 gives 12, one of 1
    // gives 6, one of 80 gives 60.
    for (std::size_t width : widest) widths.push_back(static_cast<double>(std::clamp<std::size_t>(width + 2, 6, 60)));
    return widths;
}

// Leaves by exception, so the code after a call may rely on a valid descriptor or workbook.
[[noreturn]] void refuse_output(const fs::path& file, const std::string& why) {
    throw Refusal(at_file(file.string(), "Die Datei lässt sich nicht schreiben (" + why + ")."));
}

// A free name beside the target, so the rename stays on one file system.
// `file` is the name the user gave, which may be a link to the target.
fs::path temporary_beside(const fs::path& target, const fs::path& file) {
    // A bare name has no parent path and gets ".": "liste.csv" leads to "./.liste.csv.XXXXXX".
    // mkstemp replaces the six X in this string itself.
    std::string pattern = (target.parent_path().empty() ? fs::path(".") : target.parent_path()) /
                          ("." + target.filename().string() + ".XXXXXX");
    int fd = ::mkstemp(pattern.data());
    // A link gets its own message, because the directory that refuses the file is the target's and
    // not the one the user named.
    if (fd < 0 && target != file)
        throw Refusal(at_file(file.string(), "Die Datei ist eine Verknüpfung auf »" + target.string() +
                                                 "«, neben der sich keine Zwischendatei anlegen lässt (" +
                                                 std::strerror(errno) +
                                                 "); so ließe sie sich nur stückweise überschreiben. Nichts "
                                                 "geschrieben."));
    if (fd < 0) refuse_output(file, std::strerror(errno));
    // mkstemp makes the file private; a spreadsheet gets the usual rights.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    ::close(fd);
    // By now the pattern holds the real name. The empty file exists, with mode 0644 under a umask
    // of 022, and the caller has to rename or remove it.
    return pattern;
}

// Both writers name the target in their messages, not the temporary file.
void write_bytes(const fs::path& temporary, const std::string& bytes, const fs::path& file) {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream buffers, so a full disk may show only when the rest is flushed; closing before
    // the test catches that too.
    out.close();
    if (!out) refuse_output(file, std::strerror(errno));
}

// In constant-memory mode a row is flushed as soon as a later one is begun. The header and the
// rows must therefore be written strictly from top to bottom.
void write_xlsx(const Sheet& sheet, const fs::path& temporary, const fs::path& file) {
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;  // writes the strings into the sheet itself
    lxw_workbook* workbook = workbook_new_opt(temporary.c_str(), &options);
    if (!workbook) refuse_output(file, std::strerror(errno));
    lxw_worksheet* worksheet = workbook_add_worksheet(workbook, sheet.name.c_str());
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);

    std::vector<double> widths = column_widths(sheet);
    for (std::size_t column = 0; column < widths.size(); ++column)
        worksheet_set_column(worksheet, static_cast<lxw_col_t>(column), static_cast<lxw_col_t>(column), widths[column],
                             nullptr);
    worksheet_freeze_panes(worksheet, 1, 0);
    for (std::size_t column = 0; column < sheet.header.size(); ++column)
        worksheet_write_string(worksheet, 0, static_cast<lxw_col_t>(column), sheet.header[column].c_str(), bold);
    for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
        // Row 0 of the worksheet is the header, so sheet.rows[0] lands in row 1.
        auto row = static_cast<lxw_row_t>(r + 1);
        for (std::size_t column = 0; column < sheet.rows[r].size(); ++column) {
            const Cell& cell = sheet.rows[r][column];
            auto col = static_cast<lxw_col_t>(column);
            // Text needs no apostrophe here: worksheet_write_string makes a string cell even of
            // "=1+1". Empty text leaves its cell unwritten.
            if (const long* number = std::get_if<long>(&cell))
                worksheet_write_number(worksheet, row, col, static_cast<double>(*number), nullptr);
            else if (!std::get<std::string>(cell).empty())
                worksheet_write_string(worksheet, row, col, std::get<std::string>(cell).c_str(), nullptr);
        }
    }
    // Puts the file together and frees the workbook, even when it reports an error; the workbook
    // must not be touched afterwards.
    lxw_error error = workbook_close(workbook);
    if (error != LXW_NO_ERROR) refuse_output(file, lxw_strerror(error));
}

// libxlsxwriter writes only files: a workbook for a device or a FIFO is
// made in a private temporary file first.
std::string xlsx_bytes(const Sheet& sheet, const fs::path& file) {
    std::string temporary = (fs::temp_directory_path() / "selvatrix-export-XXXXXX").string();
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) refuse_output(file, std::strerror(errno));
    ::close(fd);
    // From here on the temporary file exists, so each way out has to remove it.
    try {
        write_xlsx(sheet, temporary, file);
        std::ifstream in(temporary, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) refuse_output(file, std::strerror(errno));
        fs::remove(temporary);
        return bytes;
    } catch (...) {
        std::error_code ignored;
        // The form with an error code does not throw, so a failed removal cannot displace the
        // exception being passed on.
        fs::remove(temporary, ignored);
        throw;
    }
}

}  // namespace

std::string csv_text(const Sheet& sheet) {
    std::string out(utf8::kByteOrderMark);
    csv_line(out, sheet.header);
    for (const auto& row : sheet.rows) {
        std::vector<std::string> fields;
        // The apostrophe is added before csv_line quotes the field and so ends up inside the
        // quotes: the text =1;2 is handed on as '=1;2 and then quoted for its semicolon.
        for (const Cell& cell : row) fields.push_back(guarded_text(cell));
        csv_line(out, fields);
    }
    return out;
}

void write_sheet(const Sheet& sheet, SheetFormat format, const std::optional<fs::path>& file, std::ostream& out) {
    // The format plays no part here: the stream receives CSV even when Xlsx was asked for.
    if (!file) {
        out << csv_text(sheet);
        return;
    }
    OutputTarget target = output_target(*file);
    if (target.kind != OutputTarget::Kind::Replace) {
        out.flush();  // what was printed before comes first on /dev/stdout
        // The whole content is built before write_through is called, so a failure while building
        // it sends nothing to the target.
        write_through(target, format == SheetFormat::Xlsx ? xlsx_bytes(sheet, *file) : csv_text(sheet), *file);
        return;
    }
    // Stands before the try block: if it throws, there is no temporary file to remove.
    fs::path temporary = temporary_beside(target.path, *file);
    try {
        if (format == SheetFormat::Xlsx)
            write_xlsx(sheet, temporary, *file);
        else
            write_bytes(temporary, csv_text(sheet), *file);
        std::error_code ec;
        // The target is first touched here, with the new file complete and closed; up to this
        // point a failure costs only the temporary file.
        fs::rename(temporary, target.path, ec);
        if (ec) refuse_output(*file, ec.message());
    } catch (...) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw;
    }
}
