/*
 * Builds the lines that printed lists have in common and hands each to line(), which the derived
 * class provides.
 */
#include "printer/list_text.h"

#include "text/rounding.h"

namespace {

constexpr int kHeaderDoubleWidthLimit = 40;

}  // namespace

int centring_blanks(int width, int length) {
    // Halves go to the even number: 80 - 27 = 53 gives 26, 80 - 25 = 55 gives 28. An overlong text
    // gives a negative count, which blanks() takes as none.
    return round_half_even_of_twice(width - length);
}

void ListText::empty_lines(int count) {
    for (int i = 0; i < count; ++i) line();
}

void ListText::header(const Text& header_line) {
    int length = static_cast<int>(header_line.size());
    if (length > kHeaderDoubleWidthLimit)
        line(blanks(centring_blanks(80, length)) + header_line);
    else
        line(escp::kDoubleWidth + blanks(centring_blanks(kHeaderDoubleWidthLimit, length)) + header_line);
}

void ListText::form_feed() {
    line(escp::kFormFeed);
}

void ListText::page_number(int page, int width) {
    Text text = "- "_cp + decimal(page) + " -"_cp;
    line(blanks(centring_blanks(width, static_cast<int>(text.size()))) + text);
}
