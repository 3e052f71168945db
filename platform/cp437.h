#pragma once
// All program text is code page 437, one byte per character. Source files are
// UTF-8; the _cp literal converts once, at the point of use.
#include <compare>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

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

// The Unicode form of a CP437 byte (0..31 and 127 as their PC glyphs).
char32_t to_unicode(unsigned char code);

// The CP437 byte of a Unicode character, or -1 when it has none.
int from_unicode(char32_t ch);

// UTF-8 text to CP437; characters without a CP437 form are dropped.
Text from_utf8(std::string_view utf8);
Text from_utf8(const Text&) = delete;  // already CP437

// CP437 text to UTF-8, every byte as its glyph.
std::string to_utf8(std::string_view text);

// One Unicode character as UTF-8.
std::string encode_utf8(char32_t ch);

}  // namespace cp437

inline Text operator""_cp(const char* text, std::size_t length) {
    return cp437::from_utf8(std::string_view(text, length));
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
