#pragma once
// The encodings spreadsheets save text in, and their way into code page 437.
#include <optional>
#include <string>
#include <string_view>

#include "platform/cp437.h"

enum class Encoding { Utf8, Windows1252, Cp437 };

// "utf-8", "windows-1252" (also "cp1252", "latin1") or "cp437"; none for another name.
std::optional<Encoding> encoding_named(std::string_view name);
std::string encoding_name(Encoding encoding);

// Valid UTF-8 is UTF-8; otherwise the code page whose umlaut bytes the text
// uses more often, Windows-1252 when neither is ahead.
Encoding detect_encoding(std::string_view bytes);

// The bytes as CP437 text, or the first character that has no CP437 form
// (as UTF-8) in `missing`.
struct Conversion {
    Text text;
    std::string missing;
};
Conversion to_cp437(std::string_view bytes, Encoding encoding);

// A file that begins with a UTF-16 byte order mark ("Unicode text" of some
// spreadsheets) as UTF-8 with its byte order mark; any other file unchanged.
std::string utf16_as_utf8(std::string bytes);

// The UTF-8 byte order mark, which a file may begin with.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
