#pragma once
// Checks of what stands on the screen. Each prints the whole screen when it
// fails, so a failure shows where the program really was.
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "support/harness.h"

// The text (UTF-8) stands on the screen from row, column.
::testing::AssertionResult shows(const Screen& screen, int row, int column, std::string_view utf8);
::testing::AssertionResult shows(const Harness& h, int row, int column, std::string_view utf8);

// A picture of the screen from (top, left): one UTF-8 line per row, each
// compared over its own length.
//   EXPECT_TRUE(region_shows(h, 18, 5, {
//       "┌─── Problem ───┐",
//       "│ Text          │",
//   }));
::testing::AssertionResult region_shows(const Screen& screen, int top, int left,
                                        const std::vector<std::string_view>& picture);
::testing::AssertionResult region_shows(const Harness& h, int top, int left,
                                        const std::vector<std::string_view>& picture);

// A window frame with these corners from (top, left), rows x columns.
::testing::AssertionResult frame_at(const Harness& h, int top, int left, int rows, int columns,
                                    std::string_view corners = "╔╗╚╝");

bool row_is_blank(const Harness& h, int row, int column, int length);

// The cursor is visible at row, column.
bool cursor_at(const Harness& h, int row, int column);

struct ExpectedLine {
    int row, column;
    const char* text;  // UTF-8
};

// A message box as it should stand: its double frame, colours, title, lines
// and the hint centred in its bottom frame.
struct ExpectedBox {
    const char* name;
    int top, left, rows, columns;
    std::uint8_t attr;
    int title_column;
    const char* title;
    std::vector<ExpectedLine> lines;
    const char* hint = " Irgendeine Taste drücken. ";
    int hint_column = 27;
};

::testing::AssertionResult box_shown(const Harness& h, const ExpectedBox& box);

// Attributes of the default colour scheme.
namespace attrs {
inline constexpr std::uint8_t kWork = 7;              // 7 on 0
inline constexpr std::uint8_t kWorkInverted = 0x70;   // 0 on 7
inline constexpr std::uint8_t kCommand = 5 + 16 * 2;  // 5 on 2
inline constexpr std::uint8_t kTitleOpen = 15 + 16 * 2;
inline constexpr std::uint8_t kError = 15 + 16 * 5;
inline constexpr std::uint8_t kHint = 15 + 16 * 2;
inline constexpr std::uint8_t kMenu = 7 + 16 * 1;
inline constexpr std::uint8_t kMenuInverted = 1 + 16 * 7;
}  // namespace attrs
