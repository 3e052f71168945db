/*
 * Reads items and lines from a text held whole in memory, moving one position forward. Both
 * readers stop at a delimiter and leave it to skip_delimiter, so calls to them can be mixed.
 * quoted_item writes the form that read_item undoes.
 */
#include "files/text_file.h"

#include <algorithm>

#include "files/dos_error.h"

namespace {
constexpr std::size_t kMaxItem = 255;
}

Text TextInput::read_item() {
    while (position_ < content_.size() && content_[position_] == ' ') ++position_;
    // Checked after the blanks, so a rest made up of blanks alone also counts as past the end.
    if (at_end()) throw DosError(dos::kPastEnd, "input past end of file");
    std::string item;
    if (content_[position_] == '"') {
        ++position_;
        for (;;) {
            auto close = content_.find('"', position_);
            // With no closing quote the item takes the rest of the content, line ends included.
            if (close == std::string::npos) close = content_.size();
            item += content_.substr(position_, close - position_);
            position_ = std::min(close + 1, content_.size());
            // Two quotes in a row inside a quoted item stand for one quote.
            if (position_ >= content_.size() || content_[position_] != '"') break;
            item += '"';
            ++position_;
        }
        while (position_ < content_.size() && content_[position_] == ' ') ++position_;
    } else {
        auto end = content_.find_first_of(",\r\n", position_);
        if (end == std::string::npos) end = content_.size();
        item = content_.substr(position_, end - position_);
        position_ = end;
        while (!item.empty() && item.back() == ' ') item.pop_back();
    }
    skip_delimiter();
    // Cut after the position has moved on, so the surplus is dropped and does not turn up as the
    // next item.
    if (item.size() > kMaxItem) item.resize(kMaxItem);
    return Text::from_bytes(item);
}

Text TextInput::read_line() {
    if (at_end()) throw DosError(dos::kPastEnd, "input past end of file");
    // Commas do not end a line here, unlike in read_item.
    auto end = content_.find_first_of("\r\n", position_);
    if (end == std::string::npos) end = content_.size();
    std::string line = content_.substr(position_, end - position_);
    position_ = end;
    skip_delimiter();
    return Text::from_bytes(line);
}

// Takes one delimiter at most, with CR LF as one, so "a,,b" reads as a, an empty item and b. Any
// other character stays for the next read.
void TextInput::skip_delimiter() {
    if (position_ >= content_.size()) return;
    char ch = content_[position_];
    if (ch == ',') {
        ++position_;
    } else if (ch == '\r') {
        ++position_;
        if (position_ < content_.size() && content_[position_] == '\n') ++position_;
    } else if (ch == '\n') {
        ++position_;
    }
}

std::string quoted_item(std::string_view text) {
    std::string quoted = "\"";
    for (char ch : text) {
        // The text a"b becomes "a""b".
        if (ch == '"') quoted += '"';
        quoted += ch;
    }
    return quoted + "\"";
}
