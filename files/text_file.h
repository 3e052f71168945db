#pragma once
// Sequential text files: CR LF lines, read item by item as the PC's INPUT
// statement read them.
#include <string>
#include <string_view>

#include "text/cp437.h"

class TextInput {
  public:
    explicit TextInput(std::string content = {}) : content_(std::move(content)) {}

    // One item: leading blanks skipped; a quoted item runs to the next quote
    // (two quotes in a row inside it are one quote); any other ends at a
    // comma, CR or LF; at most 255 characters. Reading past the end throws
    // DosError 62.
    // The files hold CP437 text: items and lines enter the program as Text here.
    Text read_item();
    // One whole line without its line end; 62 past the end.
    Text read_line();
    bool at_end() const { return position_ >= content_.size(); }

  private:
    void skip_delimiter();
    std::string content_;
    std::size_t position_ = 0;
};

// The text in double quotes, each quote inside doubled: how an item that
// holds a separator or a quote is written so that it reads back whole.
std::string quoted_item(std::string_view text);
