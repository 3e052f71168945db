#pragma once
// All program text is code page 437, one byte per character. Source files are
// UTF-8; the _cp literal converts while compiling and refuses a character
// code page 437 lacks.
#include <array>
#include <compare>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "text/utf8.h"

// Program text: CP437 bytes, one per character. A type of its own, so that a
// UTF-8 literal or a std::string of unknown bytes cannot reach a screen cell,
// a record, a file name or a printer line unconverted. Literals are written
// with _cp ("Schüler"_cp); bytes read from a file, a record or the keyboard
// enter through the named constructor Text::from_bytes, which says that they
// are CP437 already. Out of a Text, the bytes are bytes() or, where a
// std::string_view is taken, the Text itself.
// The member functions are those of std::string, with Text for every text
// argument and result.
class Text {
  public:
    using value_type = char;
    using size_type = std::size_t;
    using iterator = std::string::iterator;
    using const_iterator = std::string::const_iterator;
    static constexpr size_type npos = std::string::npos;

    Text() = default;
    Text(size_type count, char ch) : bytes_(count, ch) {}
    Text(std::initializer_list<char> bytes) : bytes_(bytes) {}  // control codes: Text{'\x1b', 'E'}
    static Text from_bytes(std::string_view bytes) { return Text(std::string(bytes)); }

    const std::string& bytes() const { return bytes_; }
    operator std::string_view() const { return bytes_; }

    size_type size() const { return bytes_.size(); }
    size_type length() const { return bytes_.length(); }
    bool empty() const { return bytes_.empty(); }
    char& operator[](size_type i) { return bytes_[i]; }
    char operator[](size_type i) const { return bytes_[i]; }
    char& at(size_type i) { return bytes_.at(i); }
    char at(size_type i) const { return bytes_.at(i); }
    char& front() { return bytes_.front(); }
    char front() const { return bytes_.front(); }
    char& back() { return bytes_.back(); }
    char back() const { return bytes_.back(); }
    iterator begin() { return bytes_.begin(); }
    iterator end() { return bytes_.end(); }
    const_iterator begin() const { return bytes_.begin(); }
    const_iterator end() const { return bytes_.end(); }
    const_iterator cbegin() const { return bytes_.cbegin(); }
    const_iterator cend() const { return bytes_.cend(); }
    const char* data() const { return bytes_.data(); }
    void reserve(size_type n) { bytes_.reserve(n); }

    Text substr(size_type pos = 0, size_type n = npos) const { return Text(bytes_.substr(pos, n)); }

    size_type find(const Text& t, size_type pos = 0) const { return bytes_.find(t.bytes_, pos); }
    size_type find(char ch, size_type pos = 0) const { return bytes_.find(ch, pos); }
    size_type rfind(const Text& t, size_type pos = npos) const { return bytes_.rfind(t.bytes_, pos); }
    size_type rfind(char ch, size_type pos = npos) const { return bytes_.rfind(ch, pos); }
    size_type find_first_of(const Text& t, size_type pos = 0) const { return bytes_.find_first_of(t.bytes_, pos); }
    size_type find_first_of(char ch, size_type pos = 0) const { return bytes_.find_first_of(ch, pos); }
    size_type find_last_of(const Text& t, size_type pos = npos) const { return bytes_.find_last_of(t.bytes_, pos); }
    size_type find_last_of(char ch, size_type pos = npos) const { return bytes_.find_last_of(ch, pos); }
    size_type find_first_not_of(const Text& t, size_type pos = 0) const {
        return bytes_.find_first_not_of(t.bytes_, pos);
    }
    size_type find_first_not_of(char ch, size_type pos = 0) const { return bytes_.find_first_not_of(ch, pos); }
    size_type find_last_not_of(const Text& t, size_type pos = npos) const {
        return bytes_.find_last_not_of(t.bytes_, pos);
    }
    size_type find_last_not_of(char ch, size_type pos = npos) const { return bytes_.find_last_not_of(ch, pos); }

    Text& append(const Text& t) { return bytes_.append(t.bytes_), *this; }
    Text& append(const Text& t, size_type pos, size_type n = npos) { return bytes_.append(t.bytes_, pos, n), *this; }
    Text& append(size_type count, char ch) { return bytes_.append(count, ch), *this; }
    void push_back(char ch) { bytes_.push_back(ch); }
    void pop_back() { bytes_.pop_back(); }
    Text& insert(size_type pos, const Text& t) { return bytes_.insert(pos, t.bytes_), *this; }
    Text& insert(size_type pos, size_type count, char ch) { return bytes_.insert(pos, count, ch), *this; }
    Text& erase(size_type pos = 0, size_type n = npos) { return bytes_.erase(pos, n), *this; }
    iterator erase(const_iterator at) { return bytes_.erase(at); }
    iterator erase(const_iterator first, const_iterator last) { return bytes_.erase(first, last); }
    Text& replace(size_type pos, size_type n, const Text& t) { return bytes_.replace(pos, n, t.bytes_), *this; }
    Text& replace(size_type pos, size_type n, size_type count, char ch) {
        return bytes_.replace(pos, n, count, ch), *this;
    }
    void resize(size_type n) { bytes_.resize(n); }
    void resize(size_type n, char ch) { bytes_.resize(n, ch); }
    void clear() { bytes_.clear(); }
    void swap(Text& other) noexcept { bytes_.swap(other.bytes_); }
    int compare(const Text& t) const { return bytes_.compare(t.bytes_); }

    Text& operator+=(const Text& t) { return bytes_ += t.bytes_, *this; }
    Text& operator+=(char ch) { return bytes_ += ch, *this; }
    friend Text operator+(Text a, const Text& b) { return a += b; }
    friend Text operator+(Text a, char ch) { return a += ch; }
    friend Text operator+(char ch, const Text& b) { return Text(1, ch) += b; }
    friend bool operator==(const Text&, const Text&) = default;
    friend std::strong_ordering operator<=>(const Text& a, const Text& b) { return a.bytes_ <=> b.bytes_; }

  private:
    explicit Text(std::string bytes) : bytes_(std::move(bytes)) {}
    std::string bytes_;
};

template <>
struct std::hash<Text> {
    std::size_t operator()(const Text& text) const noexcept { return std::hash<std::string>{}(text.bytes()); }
};

namespace cp437 {

// The glyph of every CP437 byte (0..31 and 127 as their PC glyphs).
inline constexpr std::array<char32_t, 256> kGlyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A,
    0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190,
    0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029,
    0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, 0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045,
    0x0046, 0x0047, 0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053,
    0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F, 0x0060, 0x0061,
    0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077, 0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D,
    0x007E, 0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561,
    0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C,
    0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564,
    0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6,
    0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// The Unicode form of a CP437 byte.
constexpr char32_t to_unicode(unsigned char code) {
    return kGlyphs[code];
}

// The CP437 byte of a Unicode character, or -1 when it has none.
constexpr int from_unicode(char32_t ch) {
    // Plain ASCII always maps to itself, also where a control code shares a glyph.
    if (ch == 0 || (ch >= 32 && ch < 127)) return static_cast<int>(ch);
    // Look-alikes that keyboards and editors produce for CP437 characters.
    switch (ch) {
        case 0x03B2:
            return 225;  // Greek beta for sharp s
        case 0x2205:
            return 237;  // empty set for phi
        case 0x2208:
            return 238;  // element of for epsilon
        case 0x2126:
            return 234;  // ohm sign for omega
        default:
            break;
    }
    for (int code = 1; code < 256; ++code)
        if (kGlyphs[static_cast<std::size_t>(code)] == ch) return code;
    return -1;
}

// UTF-8 to CP437, each byte handed to emit; characters without a CP437 form
// are dropped, and so is a byte that starts no whole sequence, alone, so that
// it never swallows the characters after it. False when anything was dropped.
template <typename Emit>
constexpr bool convert_utf8(std::string_view utf8, Emit emit) {
    bool complete = true;
    for (std::size_t i = 0; i < utf8.size();) {
        if (static_cast<unsigned char>(utf8[i]) < 0x80) {
            emit(utf8[i++]);  // control codes too: literals hold line ends and printer codes
            continue;
        }
        std::optional<utf8::Decoded> decoded = utf8::decode(utf8.substr(i));
        if (!decoded) {
            complete = false;
            ++i;
            continue;
        }
        i += decoded->length;
        int code = from_unicode(decoded->ch);
        if (code < 0)
            complete = false;
        else
            emit(static_cast<char>(code));
    }
    return complete;
}

// Whether every character of a UTF-8 text has a CP437 form.
consteval bool representable(std::string_view utf8) {
    return convert_utf8(utf8, [](char) {});
}

// UTF-8 text to CP437; characters without a CP437 form are dropped.
Text from_utf8(std::string_view utf8);
Text from_utf8(const Text&) = delete;  // already CP437

// CP437 text to UTF-8, every byte as its glyph.
std::string to_utf8(const Text& text);

// One Unicode character as UTF-8.
std::string encode_utf8(char32_t ch);

// Called only while compiling a _cp literal, where it cannot be: the compiler
// names it in its error for a character code page 437 lacks.
void character_missing_from_code_page_437();

// A _cp literal, converted while compiling.
template <std::size_t N>
struct Literal {
    std::array<char, N> bytes{};
    std::size_t length = 0;

    consteval Literal(const char (&utf8)[N]) {
        if (!convert_utf8(std::string_view(utf8, N - 1), [this](char code) { bytes[length++] = code; }))
            character_missing_from_code_page_437();
    }
};

}  // namespace cp437

template <cp437::Literal literal>
Text operator""_cp() {
    return Text::from_bytes(std::string_view(literal.bytes.data(), literal.length));
}

// The numeric value of a text: leading blanks skipped, an optional sign, then
// digits up to the first other character; no digits give 0.
long numeric_value(std::string_view text);

// Upper case the way the PC keyboard routines did it: ASCII letters only.
char upper_ascii(char ch);
Text upper_ascii(const Text& text);

// Text without trailing blanks / leading blanks.
Text trim_right(const Text& text);
Text trim_left(const Text& text);

// Text padded with blanks (or cut) to exactly width characters.
Text pad_right(const Text& text, std::size_t width);

// A number as its decimal digits, for program text.
Text decimal(long number);
