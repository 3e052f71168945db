#include "tool/import/workbook_parts.h"

#include <cmath>
#include <cstdlib>

#include "tool/school/text_encoding.h"

namespace fs = std::filesystem;

namespace workbook {

namespace {

// The small parts of a workbook are read whole, up to this size.
constexpr zip_int64_t kLargestSmallPart = 4 << 20;

void on_start(void* data, const XML_Char* name, const XML_Char** attributes) {
    static_cast<XmlHandler*>(data)->start(local_name(name), attributes);
}
void on_end(void* data, const XML_Char* name) {
    static_cast<XmlHandler*>(data)->end(local_name(name));
}
void on_text(void* data, const XML_Char* text, int length) {
    static_cast<XmlHandler*>(data)->text(std::string_view(text, static_cast<std::size_t>(length)));
}

std::string sheet_list(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "»" : ", »") + name + "«";
    return list;
}

}  // namespace

void refuse(const std::string& file_name, const std::string& message) {
    throw Refusal(at_file(file_name, message));
}

Zip::Zip(const fs::path& file, const std::string& file_name) : file_name_(file_name) {
    int error = 0;
    archive_ = zip_open(file.c_str(), ZIP_RDONLY, &error);
    if (!archive_) refuse(file_name_, "Die Datei ist kein lesbares ZIP-Archiv, also keine Arbeitsmappe.");
}

std::string Zip::read_small(const std::string& entry) const {
    std::string bytes;
    stream(entry, [&](std::string_view piece, bool) {
        bytes += piece;
        if (static_cast<zip_int64_t>(bytes.size()) > kLargestSmallPart)
            refuse(file_name_, "Der Teil »" + entry + "« der Arbeitsmappe ist zu groß.");
        return true;
    });
    return bytes;
}

std::string_view local_name(const XML_Char* name) {
    std::string_view full(name);
    std::size_t bar = full.rfind('|');
    return bar == std::string_view::npos ? full : full.substr(bar + 1);
}

std::optional<std::string> attribute(const XML_Char** attributes, std::string_view local) {
    for (std::size_t i = 0; attributes[i]; i += 2)
        if (local_name(attributes[i]) == local) return std::string(attributes[i + 1]);
    return std::nullopt;
}

long attribute_number(const XML_Char** attributes, std::string_view local, long otherwise) {
    std::optional<std::string> text = attribute(attributes, local);
    if (!text) return otherwise;
    char* end = nullptr;
    long value = std::strtol(text->c_str(), &end, 10);
    return end != text->c_str() && value > 0 ? value : otherwise;
}

void parse_part(const Zip& zip, const std::string& entry, XmlHandler& handler, const std::string& file_name,
                const std::function<void()>& after_piece) {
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
        if (!handler.failure.empty() && handler.failure_line > 0)
            throw Refusal(at_line(file_name, handler.failure_line, handler.failure));
        if (!handler.failure.empty()) refuse(file_name, handler.failure);
        if (status == XML_STATUS_ERROR && !handler.done)
            refuse(file_name, "Der Teil »" + entry + "« der Arbeitsmappe ist kein gültiges XML (Zeile " +
                                  std::to_string(XML_GetCurrentLineNumber(parser.get())) + ").");
        if (after_piece) after_piece();
        return !handler.done;
    });
}

std::string number_text(const std::string& value) {
    char* end = nullptr;
    double number = std::strtod(value.c_str(), &end);
    if (end == value.c_str() || !std::isfinite(number) || std::fabs(number) >= 1e15 ||
        std::fabs(number - std::round(number)) > 1e-9)
        return value;
    return std::to_string(std::llround(number));
}

void keep_text(std::string& text, std::string_view more) {
    if (text.size() < kKeptBytes) text += more.substr(0, kKeptBytes - text.size());
}

std::string shown_name(const std::string& utf8) {
    return as_utf8(utf8, Encoding::Utf8);
}

void refuse_missing_sheet(const WorkbookRequest& request, const std::vector<std::string>& names) {
    refuse(request.file_name, "Die Arbeitsmappe hat kein Blatt »" + shown_name(*request.sheet) +
                                  "«; ihre Blätter: " + sheet_list(names) + ".");
}

}  // namespace workbook
