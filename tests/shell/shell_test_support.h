#pragma once
// Helpers for the shell tests: keys that open a menu, menu functions that
// record their calls, and screen checks by position.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/harness.h"

// The title window's key, then right arrows from "Projekte" to `menu`.
inline void open_menu(Harness& h, Menu menu) {
    h.keys(Key::Enter);
    for (int i = 0; i < static_cast<int>(menu); ++i) h.keys(Key::Right);
}

// Every entry of every menu records that it ran and returns.
struct Calls {
    std::vector<std::pair<Menu, int>> list;

    MenuEntries entries() {
        MenuEntries entries;
        for (Menu menu : {Menu::Projekte, Menu::Schueler, Menu::Zuteilung, Menu::Datenpfad, Menu::Setup})
            for (int entry = 1; entry <= entry_count(menu); ++entry)
                entries.*entry_slot(menu, entry) = [this, menu, entry](Selvatrix&) { list.emplace_back(menu, entry); };
        return entries;
    }
};

// A menu function that waits for a key: when the keys run out there, the
// screen is the one the function started on.
inline MenuFunction waits_for_a_key() {
    return [](Selvatrix& app) { app.machine.wait_key(); };
}

// The text (UTF-8) stands on the screen from row, column.
inline ::testing::AssertionResult shows(const Harness& h, int row, int column, std::string_view utf8) {
    int length = static_cast<int>(cp(utf8).size());
    std::string found = h.text(row, column, length);
    if (found == utf8) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "row " << row << " column " << column << " shows \"" << found
                                         << "\" instead of \"" << utf8 << "\"\n"
                                         << h.dump();
}

// A window frame with these corners from (top, left), rows x columns.
inline ::testing::AssertionResult frame_at(const Harness& h, int top, int left, int rows, int columns,
                                           std::string_view corners = "╔╗╚╝") {
    std::string c = cp(corners);
    int bottom = top + rows - 1, right = left + columns - 1;
    std::pair<int, int> at[4] = {{top, left}, {top, right}, {bottom, left}, {bottom, right}};
    for (int i = 0; i < 4; ++i) {
        std::string expected = cp437::to_utf8(c.substr(static_cast<std::size_t>(i), 1));
        if (h.text(at[i].first, at[i].second, 1) != expected)
            return ::testing::AssertionFailure() << "no corner " << expected << " at row " << at[i].first
                                                 << " column " << at[i].second << "\n"
                                                 << h.dump();
    }
    return ::testing::AssertionSuccess();
}

inline bool row_is_blank(const Harness& h, int row, int column, int length) {
    return h.text(row, column, length) == std::string(static_cast<std::size_t>(length), ' ');
}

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
