#pragma once
// HINWEIS.TXT: three lines of 76 characters; NUL bytes show and print as blanks.
#include <string>
#include <string_view>

#include "text/cp437.h"

// The record's bytes are CP437 text; they enter as Text here.
inline Text hint_line(std::string_view record) {
    Text line = Text::from_bytes(record);
    for (char& ch : line)
        if (ch == '\0') ch = ' ';
    return line;
}
