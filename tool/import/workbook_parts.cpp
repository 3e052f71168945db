/*
 * Streams XML parts out of a workbook's ZIP archive into an `XmlHandler`, with limits on size,
 * nesting, element count and parser memory, so that a small archive cannot unpack into gigabytes.
 * `parse_part` feeds an Expat parser piece by piece; the parser's events pass through the static
 * callbacks to the handler, and a handler's failure or a parser error becomes a `Refusal`. The
 * sheet readers share the other helpers: attributes, numbers, capped text and the wording of
 * refusals.
 */
#include "tool/import/workbook_parts.h"

#include <cmath>
#include <cstdlib>

#include "text/utf8.h"
#include "tool/school/text_encoding.h"

namespace fs = std::filesystem;

namespace workbook {

namespace {

// The small parts of a workbook are read whole, up to this size.
constexpr zip_int64_t kLargestSmallPart = 4 << 20;

std::string megabytes(std::size_t bytes) {
    return std::to_string(bytes >> 20) + " MB";
}

const std::string kNoListNeeds = "; so viel braucht keine Klassen- oder Projektliste.";
const std::string kNoListHas = "; so viele hat keine Klassen- oder Projektliste.";

// Expat may call a handler once more after it was stopped.
void on_start(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto& handler = *static_cast<XmlHandler*>(data);
    if (handler.done) return;
    if (++handler.depth > kDeepestNesting)
        return handler.fail("Die Arbeitsmappe ist tiefer als " + std::to_string(kDeepestNesting) +
                            " Ebenen verschachtelt; so tief ist keine Tabelle.");
    // `elements` points into the `Zip`, so the count runs on across the parts parsed from one
    // archive, and elements the handler ignores count too.
    if (++*handler.elements > kMostElements)
        return handler.fail("Die Arbeitsmappe hat mehr als " + std::to_string(kMostElements) +
                            " Zeilen, Zellen und andere Elemente" + kNoListHas);
    handler.start(local_name(name), attributes);
}
void on_end(void* data, const XML_Char* name) {
    auto& handler = *static_cast<XmlHandler*>(data);
    if (handler.done) return;
    // Lowered before the handler runs: within `end` the depth no longer includes the closing
    // element, while within `start` it includes the opening one.
    --handler.depth;
    handler.end(local_name(name));
}
// Expat may deliver one run of text in several calls, so a handler must append. The text has no
// terminating null, hence the length.
void on_text(void* data, const XML_Char* text, int length) {
    auto& handler = *static_cast<XmlHandler*>(data);
    if (!handler.done) handler.text(std::string_view(text, static_cast<std::size_t>(length)));
}

// Expat's memory, counted for the one part parsed at a time on a thread:
// a single name, attribute or comment of many megabytes fails to allocate
// instead of taking gigabytes. Each block keeps its size in front of it.
thread_local std::size_t parser_memory = 0;
// As wide as the strictest alignment, so that the pointer behind the header is aligned as well as
// malloc's own. With 16 bytes, a request for 100 allocates 116 and counts 100.
constexpr std::size_t kBlockHeader = alignof(std::max_align_t);

// `data` must come from `counted_malloc` or `counted_realloc` and must not be null.
std::size_t& block_size(void* data) {
    return *reinterpret_cast<std::size_t*>(static_cast<char*>(data) - kBlockHeader);
}
void* counted_malloc(std::size_t size) {
    // `parser_memory` never exceeds `kParserMemory`, so the subtraction cannot wrap, whereas a sum
    // with a huge `size` could.
    if (size > kParserMemory - parser_memory) return nullptr;
    char* block = static_cast<char*>(std::malloc(kBlockHeader + size));
    if (!block) return nullptr;
    parser_memory += size;
    block_size(block + kBlockHeader) = size;
    return block + kBlockHeader;
}
void counted_free(void* data) {
    if (!data) return;
    // The size has to be read before the block is freed. The count belongs to the thread, so a
    // block must be freed on the thread that allocated it.
    parser_memory -= block_size(data);
    std::free(static_cast<char*>(data) - kBlockHeader);
}
void* counted_realloc(void* data, std::size_t size) {
    if (!data) return counted_malloc(size);
    std::size_t old = block_size(data);
    // Only the growth is held against the limit: going from 100 to 150 needs 50 more. When growth
    // is refused or realloc fails, the old block and its count stay as they were, as Expat
    // expects.
    if (size > old && size - old > kParserMemory - parser_memory) return nullptr;
    char* block = static_cast<char*>(std::realloc(static_cast<char*>(data) - kBlockHeader, kBlockHeader + size));
    if (!block) return nullptr;
    parser_memory = parser_memory - old + size;
    block_size(block + kBlockHeader) = size;
    return block + kBlockHeader;
}
const XML_Memory_Handling_Suite kCountedMemory{counted_malloc, counted_realloc, counted_free};

std::string sheet_list(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "»" : ", »") + name + "«";
    return list;
}

}  // namespace

// Never returns; callers rely on this and have no return of their own after it.
void refuse(const std::string& file_name, const std::string& message) {
    throw Refusal(at_file(file_name, message));
}

Zip::Zip(const fs::path& file, const std::string& file_name) : file_name_(file_name) {
    int error = 0;
    archive_ = zip_open(file.c_str(), ZIP_RDONLY, &error);
    if (!archive_) refuse(file_name_, "Die Datei ist kein lesbares ZIP-Archiv, also keine Arbeitsmappe.");
}

zip_file_t* Zip::open_part(const std::string& entry) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The size stated in the archive refuses an oversized part before any of it is unpacked.
    // Without a stated size the part goes on to be opened.
    if (zip_stat(archive_, entry.c_str(), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE))
        check_size(entry, stat.size, stat.size);
    zip_file_t* part = zip_fopen(archive_, entry.c_str(), 0);
    if (!part) refuse(file_name_, "Der Teil »" + entry + "« der Arbeitsmappe fehlt oder ist nicht lesbar.");
    return part;
}

// `part_bytes` is held against the limit of a single part, `more` against what the whole workbook
// has left.
void Zip::check_size(const std::string& entry, zip_uint64_t part_bytes, zip_uint64_t more) const {
    if (part_bytes > kLargestPart)
        refuse(file_name_, "Der Teil »" + entry + "« der Arbeitsmappe ist entpackt größer als " +
                               megabytes(kLargestPart) + kNoListNeeds);
    if (more > kLargestWorkbook - unpacked_)
        refuse(file_name_, "Die Arbeitsmappe ist entpackt größer als " + megabytes(kLargestWorkbook) + kNoListNeeds);
}

std::string Zip::read_small(const std::string& entry) {
    std::string bytes;
    stream(entry, [&](std::string_view piece, bool) {
        bytes += piece;
        // Checked after each piece, so the text overruns the limit by one piece at most before it
        // is refused.
        if (static_cast<zip_int64_t>(bytes.size()) > kLargestSmallPart)
            refuse(file_name_, "Der Teil »" + entry + "« der Arbeitsmappe ist zu groß.");
        return true;
    });
    return bytes;
}

std::string_view local_name(const XML_Char* name) {
    std::string_view full(name);
    // Expat joins namespace and name with the bar chosen when the parser is created: "urn:x|table"
    // gives "table". A name without a namespace has no bar and comes back whole.
    std::size_t bar = full.rfind('|');
    return bar == std::string_view::npos ? full : full.substr(bar + 1);
}

std::optional<std::string> attribute(const XML_Char** attributes, std::string_view local) {
    // Expat lists names and values in turn and ends the list with a null, hence the step of two.
    for (std::size_t i = 0; attributes[i]; i += 2)
        if (local_name(attributes[i]) == local) return std::string(attributes[i + 1]);
    return std::nullopt;
}

long attribute_number(const XML_Char** attributes, std::string_view local, long otherwise) {
    std::optional<std::string> text = attribute(attributes, local);
    if (!text) return otherwise;
    char* end = nullptr;
    long value = std::strtol(text->c_str(), &end, 10);
    // Missing, non-numeric, zero or negative text gives `otherwise`, so a repeat count of "0"
    // counts as 1. A number too large for long comes back as the largest long, so callers must cap
    // the result before using it as a size.
    return end != text->c_str() && value > 0 ? value : otherwise;
}

void parse_part(Zip& zip, const std::string& entry, XmlHandler& handler, const std::string& file_name,
                const std::function<void()>& after_piece) {
    // Owned here so that the parser is also freed when a refusal is thrown below; `handler.parser`
    // is valid only until then.
    std::unique_ptr<std::remove_pointer_t<XML_Parser>, void (*)(XML_Parser)> parser(
        XML_ParserCreate_MM(nullptr, &kCountedMemory, "|"), XML_ParserFree);
    if (!parser) throw std::bad_alloc();
    handler.parser = parser.get();
    handler.elements = &zip.elements;
    XML_SetUserData(parser.get(), &handler);
    XML_SetElementHandler(parser.get(), on_start, on_end);
    XML_SetCharacterDataHandler(parser.get(), on_text);
    zip.stream(entry, [&](std::string_view piece, bool last) {
        XML_Status status =
            XML_Parse(parser.get(), piece.data(), static_cast<int>(piece.size()), last ? XML_TRUE : XML_FALSE);
        // The handler's own failure is looked at before Expat's status: a stopped parser reports
        // an error as well, and the general XML message would hide the real reason. A line above 0
        // places the failure in a row.
        if (!handler.failure.empty() && handler.failure_line > 0)
            throw Refusal(at_line(file_name, handler.failure_line, handler.failure));
        if (!handler.failure.empty()) refuse(file_name, handler.failure);
        if (status == XML_STATUS_ERROR && XML_GetErrorCode(parser.get()) == XML_ERROR_NO_MEMORY)
            refuse(file_name, "Der Teil »" + entry + "« der Arbeitsmappe braucht zum Lesen mehr als " +
                                  megabytes(kParserMemory) +
                                  " Speicher (ein Name, Attribut oder Kommentar ist so lang)" + kNoListNeeds);
        // A handler that is done stopped the parser on purpose, so the error status is expected
        // then.
        if (status == XML_STATUS_ERROR && !handler.done)
            refuse(file_name, "Der Teil »" + entry + "« der Arbeitsmappe ist kein gültiges XML (Zeile " +
                                  std::to_string(XML_GetCurrentLineNumber(parser.get())) + ").");
        // Runs for the piece in which the handler finished too, so its last rows are still
        // delivered. A piece with a failure has thrown above and hands on nothing.
        if (after_piece) after_piece();
        return !handler.done;
    });
}

std::string number_text(const std::string& value) {
    char* end = nullptr;
    double number = std::strtod(value.c_str(), &end);
    // "7.0" becomes "7", "1e3" becomes "1000" and "2.9999999999" becomes "3", while "5.5" stays as
    // written. Below 1e15 a double holds whole numbers exactly and the rounding fits its result
    // type.
    if (end == value.c_str() || !std::isfinite(number) || std::fabs(number) >= 1e15 ||
        std::fabs(number - std::round(number)) > 1e-9)
        return value;
    return std::to_string(std::llround(number));
}

void keep_text(std::string& text, std::string_view more) {
    // What goes beyond `kKeptBytes` is dropped without a message; the test also keeps the
    // subtraction from wrapping.
    if (text.size() < kKeptBytes) text += more.substr(0, kKeptBytes - text.size());
}

void keep_blanks(std::string& text, std::size_t count) {
    // `count` can come straight from the file, so it is cut to the room left before memory is
    // taken.
    if (text.size() < kKeptBytes) text.append(std::min(count, kKeptBytes - text.size()), ' ');
}

std::string too_many_sheets() {
    return "Die Arbeitsmappe hat mehr als " + std::to_string(kMostSheets) + " Blätter" + kNoListHas;
}

std::string too_long_sheet_name() {
    return "Ein Blatt der Arbeitsmappe hat einen Namen von mehr als " + std::to_string(kLongestSheetName) +
           " Zeichen; so lange Blattnamen gibt es nicht.";
}

std::string too_many_row_bytes() {
    return "Die Zeilen der Arbeitsmappe halten zusammen mehr als " + megabytes(kMostRowBytes) + " Text" + kNoListNeeds;
}

std::string row_beyond_last() {
    return "Die Tabelle hat gefüllte Zeilen nach Zeile " + std::to_string(kLastSheetRow) +
           "; so viele Zeilen hat keine Tabelle.";
}

bool sheet_name_fits(const std::string& utf8) {
    // A text never has more characters than bytes, so characters need counting only when the bytes
    // exceed the limit, as umlauts of two bytes each can make them do.
    return utf8.size() <= kLongestSheetName || utf8::characters(utf8) <= kLongestSheetName;
}

long line_after(long line, long repeats) {
    return repeats > kLastSheetRow + 1 - line ? kLastSheetRow + 1 : line + repeats;
}

std::string shown_name(const std::string& utf8) {
    return as_utf8(utf8, Encoding::Utf8);
}

void refuse_missing_sheet(const WorkbookRequest& request, const std::vector<std::string>& names) {
    // A sheet must have been asked for by name, since `request.sheet` is read without a test.
    refuse(request.file_name, "Die Arbeitsmappe hat kein Blatt »" + shown_name(*request.sheet) +
                                  "«; ihre Blätter: " + sheet_list(names) + ".");
}

}  // namespace workbook
