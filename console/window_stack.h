#pragma once
// Overlapping framed windows on the text screen, last opened on top. Each
// window saves the cells it and its shadow cover and restores them on close.
#include <cstdint>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/screen.h"

// Foreground 16..31 is the colour foreground - 16, blinking.
std::uint8_t colour_attribute(int foreground, int background);

enum class Frame { Single = 1, Double = 2, Mixed = 3 };
enum class Shadow { None = 0, Left = 1, Right = 2 };

class WindowStack {
  public:
    WindowStack(Screen& screen, Console& console) : screen_(screen), console_(console) {}

    void open(int top, int left, int rows, int columns, std::uint8_t attr, Frame frame, Shadow shadow = Shadow::None,
              bool grow = false);
    // Position 1..3 top row (left, centred, right), 4..6 the same on the bottom row.
    void title(int position, const Text& text);
    void close();
    void close_all();
    // Interior line n, centred between the frame columns.
    void print_centred(int line, const Text& text);
    // Interior line n from interior column c.
    void print_at(int line, int column, const Text& text);

    std::size_t depth() const { return windows_.size(); }
    int top() const { return windows_.back().top; }
    int left() const { return windows_.back().left; }
    int rows() const { return windows_.back().rows; }
    int columns() const { return windows_.back().columns; }
    std::uint8_t attr() const { return windows_.back().attr; }

  private:
    struct SavedCell {
        int row, column;
        Cell cell;
    };
    struct Window {
        int top, left, rows, columns;
        std::uint8_t attr;
        Frame frame;
        Shadow shadow;
        std::vector<SavedCell> saved;
    };
    void draw_box(int top, int left, int bottom, int right, std::uint8_t attr, Frame frame);
    void save(Window& window, int row, int column);

    Screen& screen_;
    Console& console_;
    std::vector<Window> windows_;
};
