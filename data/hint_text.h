#pragma once
// HINWEIS.TXT: three lines of 76 characters; NUL bytes show and print as blanks.
#include <string>
#include <string_view>

inline std::string hint_line(std::string_view record) {
    std::string line(record);
    for (char& ch : line)
        if (ch == '\0') ch = ' ';
    return line;
}
