/*
 * Draws framed windows straight into the shared screen and undoes them by putting saved cells
 * back. Opening a window first saves the cells under its box and shadow, then draws, and only then
 * puts the window on the stack. Titles and printed lines go to the top window, in its attribute.
 * What a window saved may include parts of the windows below it, so windows have to close in the
 * reverse order of opening, which the stack ensures. Rows and columns count from 1.
 */
#include "console/window_stack.h"

#include <algorithm>

#include "text/cp437.h"

namespace {

struct FrameChars {
    unsigned char top_left, horizontal, top_right, vertical, bottom_left, bottom_right;
};

FrameChars frame_chars(Frame frame) {
    switch (frame) {
        case Frame::Single:
            return {218, 196, 191, 179, 192, 217};
        case Frame::Double:
            return {201, 205, 187, 186, 200, 188};
        case Frame::Mixed:
            break;
    }
    // Mixed takes the horizontal of Single and the vertical of Double; only the corners are its
    // own.
    return {214, 196, 183, 186, 211, 189};
}

constexpr int kGrowPauseMs = 12;

}  // namespace

std::uint8_t colour_attribute(int foreground, int background) {
    int attr = foreground + 16 * (background & 7);
    // A foreground of 16 or more already carries 16, so adding 112 makes 128, the blink bit, and
    // leaves the background alone. Foreground 20 on background 1 gives 20 + 16 + 112 = 148.
    if (foreground >= 16) attr += 112;
    return static_cast<std::uint8_t>(attr & 0xFF);
}

void WindowStack::save(Window& window, int row, int column) {
    // A shadow can reach past the screen edge: with left at 1, a left shadow asks for columns -1
    // and 0. Such cells are not saved, so close does not restore them.
    if (row < 1 || row > kRows || column < 1 || column > kColumns) return;
    window.saved.push_back({row, column, screen_.cell(row, column)});
}

void WindowStack::draw_box(int top, int left, int bottom, int right, std::uint8_t attr, Frame frame) {
    FrameChars c = frame_chars(frame);
    int inner = right - left - 1;
    screen_.set_cell(top, left, {c.top_left, attr});
    screen_.fill(top, left + 1, inner, c.horizontal, attr);
    screen_.set_cell(top, right, {c.top_right, attr});
    for (int row = top + 1; row < bottom; ++row) {
        screen_.set_cell(row, left, {c.vertical, attr});
        screen_.fill(row, left + 1, inner, ' ', attr);
        screen_.set_cell(row, right, {c.vertical, attr});
    }
    screen_.set_cell(bottom, left, {c.bottom_left, attr});
    screen_.fill(bottom, left + 1, inner, c.horizontal, attr);
    screen_.set_cell(bottom, right, {c.bottom_right, attr});
}

void WindowStack::open(int top, int left, int rows, int columns, std::uint8_t attr, Frame frame, Shadow shadow,
                       bool grow) {
    Window window{top, left, rows, columns, attr, frame, shadow, {}};
    int bottom = top + rows - 1;
    int right = left + columns - 1;
    for (int row = top; row <= bottom; ++row)
        for (int column = left; column <= right; ++column) save(window, row, column);

    // The list serves twice: its cells are saved now, before any drawing, and blackened once the
    // final box stands.
    std::vector<std::pair<int, int>> shadow_cells;
    if (shadow == Shadow::Left) {
        for (int row = top + 1; row <= bottom; ++row)
            shadow_cells.insert(shadow_cells.end(), {{row, left - 2}, {row, left - 1}});
        for (int column = left - 2; column <= right - 3; ++column) shadow_cells.push_back({bottom + 1, column});
    } else if (shadow == Shadow::Right) {
        for (int row = top + 1; row <= bottom; ++row)
            shadow_cells.insert(shadow_cells.end(), {{row, right + 1}, {row, right + 2}});
        for (int column = left + 2; column <= right + 1; ++column) shadow_cells.push_back({bottom + 1, column});
    }
    for (auto [row, column] : shadow_cells) save(window, row, column);

    if (grow) {
        // Wide windows widen faster, so that width and height fill at a similar pace: 10 columns
        // by 5 rows gives 3, 20 by 5 gives 5, cut to 4. The division needs at least one row.
        int step = std::min(columns / rows + 1, 4);
        int t = top + (rows - 1) / 2, b = std::min(t + 1, bottom);
        int l = left + (columns - 1) / 2, r = std::min(l + 1, right);
        // The clamps below stop each edge at its final place, and the loop ends when all four are
        // there. The full box is therefore drawn after the loop, not in it.
        while (t > top || b < bottom || l > left || r < right) {
            draw_box(t, l, b, r, attr, frame);
            console_.pause(screen_, kGrowPauseMs);
            t = std::max(top, t - 1);
            b = std::min(bottom, b + 1);
            l = std::max(left, l - step);
            r = std::min(right, r + step);
        }
    }
    draw_box(top, left, bottom, right, attr, frame);
    for (auto [row, column] : shadow_cells) screen_.set_cell(row, column, {' ', 0});
    windows_.push_back(std::move(window));
}

void WindowStack::title(int position, const Text& text) {
    if (windows_.empty()) return;
    const Window& w = windows_.back();
    int length = static_cast<int>(text.size());
    int row = position <= 3 ? w.top : w.top + w.rows - 1;
    int column;
    // Positions 4 to 6 repeat the columns of 1 to 3: position 5 gives remainder 1, centred.
    switch ((position - 1) % 3) {
        case 0:
            column = w.left + 2;
            break;
        case 1:
            column = (2 * w.left + w.columns - 1) / 2 - length / 2;
            break;
        default:
            // Leaves one frame character before the corner, as on the left: with left 10, 20
            // columns and 5 characters, the title covers 23 to 27 and the corner is at 29.
            column = w.left + w.columns - length - 2;
            break;
    }
    screen_.put(row, column, text, w.attr);
}

void WindowStack::close() {
    if (windows_.empty()) {
        screen_.put(screen_.cursor.row, screen_.cursor.column, "NO WINDOW TO REMOVE"_cp, 7);
        return;
    }
    // All values were taken before the first drawing, so the order of restoring does not matter.
    for (const SavedCell& saved : windows_.back().saved) screen_.set_cell(saved.row, saved.column, saved.cell);
    windows_.pop_back();
}

void WindowStack::close_all() {
    while (!windows_.empty()) close();
}

void WindowStack::print_centred(int line, const Text& text) {
    if (windows_.empty()) return;
    const Window& w = windows_.back();
    // With an even width this centre lies one column right of the title's: left 10 and 20 columns
    // give 20 here, 19 there.
    int column = (2 * w.left + w.columns) / 2 - static_cast<int>(text.size()) / 2;
    screen_.put(w.top + line, column, text, w.attr);
}

void WindowStack::print_at(int line, int column, const Text& text) {
    if (windows_.empty()) return;
    const Window& w = windows_.back();
    screen_.put(w.top + line, w.left + column, text, w.attr);
}
