#pragma once
// The encodings spreadsheets save text in, and their way into code page 437.
#include <optional>
#include <string>
#include <string_view>

#include "text/cp437.h"
#include "text/utf8.h"

// UTF-16 files are read as UTF-8; the name stays for the report.
enum class Encoding { Utf8, Windows1252, Cp437, Utf16 };

// "utf-8", "windows-1252" (also "cp1252", "latin1") or "cp437"; none for another name.
std::optional<Encoding> encoding_named(std::string_view name);
std::string encoding_name(Encoding encoding);

// Told from the cells of a file as they come: valid UTF-8 is UTF-8;
// otherwise the code page whose umlaut bytes the text uses more often,
// Windows-1252 when neither is ahead.
class EncodingGuess {
  public:
    void see(std::string_view bytes);
    Encoding guess() const;

  private:
    bool utf8_ = true;
    long windows_umlauts_ = 0, dos_umlauts_ = 0;
};

// The bytes as CP437 text by the rule for text from outside (see
// text/storable_text.h); the first character that cannot be stored, as
// `shown` gives it, in `missing`.
struct Conversion {
    Text text;
    std::string missing;
    // A letter was replaced by its transliteration, or a typographic dash or
    // quote by "-", '"' or "'".
    bool transliterated = false;
};
Conversion to_cp437(std::string_view bytes, Encoding encoding);

// The bytes of a cell as UTF-8, for a message; characters without a form
// dropped, control codes as `shown` gives them.
std::string as_utf8(std::string_view bytes, Encoding encoding);

// A character for a message: control codes as \n, \r, \t or \xHH, so that
// none reaches the terminal; any other character as UTF-8.
std::string shown(char32_t ch);

// UTF-16 as UTF-8, a piece at a time: `carry` keeps a unit or surrogate
// pair split between two pieces.
std::string utf16_to_utf8(std::string_view piece, bool little_endian, std::string& carry);

// The byte order marks a file may begin with besides utf8::kByteOrderMark.
inline constexpr std::string_view kUtf16LittleBom = "\xFF\xFE";
inline constexpr std::string_view kUtf16BigBom = "\xFE\xFF";
