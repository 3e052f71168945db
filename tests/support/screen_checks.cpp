/*
 * Compares parts of a screen with text that tests write as UTF-8, and explains a mismatch with a
 * dump of the whole screen. Lengths are measured in CP437, where a character is one cell, while
 * the comparison itself is made in UTF-8. The checks build on each other: box_shown uses frame_at
 * for the corners and shows for the texts. Those taking a Harness look at the screen it kept when
 * the program stopped.
 */
#include "support/screen_checks.h"

#include <string>
#include <utility>

namespace {

std::string utf8_text(const Screen& screen, int row, int column, int length) {
    return cp437::to_utf8(screen.text(row, column, length));
}

}  // namespace

::testing::AssertionResult shows(const Screen& screen, int row, int column, std::string_view utf8) {
    // Counts cells, not UTF-8 bytes: "Schüler" is 7 cells but 8 bytes, and reading 8 would take in
    // a neighbouring cell.
    int length = static_cast<int>(cp(utf8).size());
    std::string found = utf8_text(screen, row, column, length);
    if (found == utf8) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "row " << row << " column " << column << " shows \"" << found
                                         << "\" instead of \"" << utf8 << "\"\n"
                                         << screen.dump();
}

::testing::AssertionResult shows(const Harness& h, int row, int column, std::string_view utf8) {
    return shows(h.screen(), row, column, utf8);
}

::testing::AssertionResult region_shows(const Screen& screen, int top, int left,
                                        const std::vector<std::string_view>& picture) {
    bool same = true;
    std::string expected, found;
    for (std::size_t i = 0; i < picture.size(); ++i) {
        int row = top + static_cast<int>(i);
        // Each line is read at its own length, so the lines of a picture may differ in width, and
        // cells to the right of a shorter one are not compared.
        std::string line = utf8_text(screen, row, left, static_cast<int>(cp(picture[i]).size()));
        // Goes on after a mismatch so that the message can set the whole expected region against
        // the whole found one.
        same = same && line == picture[i];
        expected += "  " + std::string(picture[i]) + "\n";
        found += "  " + line + "\n";
    }
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "from row " << top << " column " << left << " expected\n"
                                         << expected << "found\n"
                                         << found << "on the screen\n"
                                         << screen.dump();
}

::testing::AssertionResult region_shows(const Harness& h, int top, int left,
                                        const std::vector<std::string_view>& picture) {
    return region_shows(h.screen(), top, left, picture);
}

::testing::AssertionResult frame_at(const Harness& h, int top, int left, int rows, int columns,
                                    std::string_view corners) {
    // The corners come in the order top left, top right, bottom left, bottom right. As CP437 each
    // is a single character, which substr can pick out by index.
    Text c = cp(corners);
    // Both are the last cells inside the frame: top 9 with 11 rows ends on row 19. Only the four
    // corners are compared, not the edges between them.
    int bottom = top + rows - 1, right = left + columns - 1;
    std::pair<int, int> at[4] = {{top, left}, {top, right}, {bottom, left}, {bottom, right}};
    for (int i = 0; i < 4; ++i) {
        std::string expected = cp437::to_utf8(c.substr(static_cast<std::size_t>(i), 1));
        if (h.text(at[i].first, at[i].second, 1) != expected)
            return ::testing::AssertionFailure()
                   << "no corner " << expected << " at row " << at[i].first << " column " << at[i].second << "\n"
                   << h.dump();
    }
    return ::testing::AssertionSuccess();
}

bool row_is_blank(const Harness& h, int row, int column, int length) {
    // Compares characters only; the colours of the cells play no part.
    return h.text(row, column, length) == std::string(static_cast<std::size_t>(length), ' ');
}

::testing::AssertionResult box_shown(const Harness& h, const ExpectedBox& box) {
    // The box's name is added to the failure message here and below, so a test that checks several
    // boxes tells which one failed.
    if (auto frame = frame_at(h, box.top, box.left, box.rows, box.columns); !frame) return frame << box.name;
    // The colour is sampled at three cells: the top left corner, the first cell inside the frame
    // and the bottom right corner.
    for (auto [row, column] : {std::pair{box.top, box.left},
                               {box.top + 1, box.left + 1},
                               {box.top + box.rows - 1, box.left + box.columns - 1}})
        if (h.attr(row, column) != box.attr)
            return ::testing::AssertionFailure() << box.name << ": attribute " << int(h.attr(row, column)) << " at row "
                                                 << row << " column " << column << "\n"
                                                 << h.dump();
    // The title lies on the frame's top row and the hint on its bottom row, both at columns of the
    // screen, not of the box.
    if (auto title = shows(h, box.top, box.title_column, box.title); !title) return title << box.name;
    if (box.hint)
        if (auto hint = shows(h, box.top + box.rows - 1, box.hint_column, box.hint); !hint) return hint << box.name;
    // The lines carry screen positions too, so moving a box means changing its lines as well.
    for (const ExpectedLine& line : box.lines)
        if (auto text = shows(h, line.row, line.column, line.text); !text) return text << box.name;
    return ::testing::AssertionSuccess();
}

bool cursor_at(const Harness& h, int row, int column) {
    const Cursor& c = h.screen().cursor;
    // A hidden cursor does not count, even at the right place.
    return c.visible && c.row == row && c.column == column;
}
