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
// Page-number lines. "- 2 -" leaves 75 of 80 columns: 37.5 blanks, to the even 38;
// of 96 columns 91: 45.5, to the even 46.
inline const std::string kPage2 = blanks(38) + "- 2 -" + kCrLf;
inline const std::string kPage3 = blanks(38) + "- 3 -" + kCrLf;
inline const std::string kPage2Of96 = blanks(46) + "- 2 -" + kCrLf;
inline const std::string kPage3Of96 = blanks(46) + "- 3 -" + kCrLf;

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
