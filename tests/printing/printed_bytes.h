#pragma once
// Expected printer bytes, spelled out in the tests of the printed lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/harness.h"

namespace printed {

inline const std::string kCrLf = "\r\n";
inline const std::string kFormFeed = "\x0c\r\n";
inline const std::string kBoldOn =
                             "\x1b"
                             "E",
                         kBoldOff =
                             "\x1b"
                             "F";

inline std::string blanks(int n) {
    return std::string(static_cast<std::size_t>(n > 0 ? n : 0), ' ');
}
// UTF-8 text as CP437, padded with blanks (or cut) to the width.
inline std::string field(const std::string& utf8, int width) {
    std::string text = cp_bytes(utf8);
    text.resize(static_cast<std::size_t>(width), ' ');
    return text;
}
inline std::string right(long n, int width) {
    std::string digits = std::to_string(n);
    return blanks(width - static_cast<int>(digits.size())) + digits;
}
// "- n -" centred in the width, an exact half blank to the even neighbour, and its line end.
inline std::string page_number(int page, int width = 80) {
    std::string text = "- " + std::to_string(page) + " -";
    int twice = width - static_cast<int>(text.size());
    int half = twice / 2;
    if (twice % 2 != 0 && half % 2 != 0) ++half;
    return blanks(half) + text + kCrLf;
}

// The list header "Schule" the tests print with: double width, 17 blanks.
inline const std::string kHeader = "\x0e" + blanks(17) + "Schule" + kCrLf;

// A list of the "Projekte" menu: the title window, the entry's hot key, the
// option keys, Enter, the printer prompt and one key for every next-sheet
// prompt. Returns the one printer job.
inline std::string print_from_projekte(Harness& h, const char* hot_key, const std::vector<Key>& option_keys,
                                       int sheets) {
    h.header_line("Schule");
    h.keys(Key::Enter, hot_key);
    for (const Key& key : option_keys) h.keys(key);
    h.keys(Key::Enter, Key::Enter);
    for (int i = 0; i < sheets; ++i) h.keys(Key::Enter);
    h.run();
    EXPECT_EQ(h.text(11, 24, 33), "    Eingeben von Projektdaten    ");  // back in the menu
    EXPECT_EQ(h.printer_jobs().size(), 1u);
    return h.printer_jobs().empty() ? "" : h.printer_jobs()[0];
}

}  // namespace printed
