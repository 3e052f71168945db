#include "printer/plain_text.h"

#include "text/cp437.h"

namespace {

// Characters printed over each other on one line (a carriage return without
// a line feed) show the one that is not blank.
std::string page_text(const PrintedPage& page) {
    std::vector<Text> lines;
    for (const PrintedCharacter& c : page.characters) {
        if (static_cast<std::size_t>(c.line) >= lines.size()) lines.resize(static_cast<std::size_t>(c.line) + 1);
        Text& line = lines[static_cast<std::size_t>(c.line)];
        auto column = static_cast<std::size_t>(c.column);
        if (line.size() <= column) line.resize(column + 1, ' ');
        if (c.code != ' ') line[column] = static_cast<char>(c.code);
    }
    while (!lines.empty() && trim_right(lines.back()).empty()) lines.pop_back();
    std::string text;
    for (const Text& line : lines) text += cp437::to_utf8(trim_right(line)) + "\n";
    return text;
}

}  // namespace

std::string plain_text(const std::vector<PrintedPage>& pages) {
    std::string text;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) text += '\f';
        text += page_text(pages[i]);
    }
    return text;
}
