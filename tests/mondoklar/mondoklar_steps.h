#pragma once
// Steps and fixtures the MONDO-KLAR tests share.
#include <string>
#include <vector>

#include "support/harness.h"

inline constexpr const char* kStudentFile = "A:\\DATEN\\SCHUELER.DAT";
inline constexpr const char* kCounterFile = "A:\\DATEN\\ANZAHL.DAT";

// Title window, then the class selection of the main menu, and the class typed.
inline Harness& select_class(Harness& h) {
    return h.keys(Key::Enter, "b");
}
inline Harness& open_class(Harness& h, const char* label) {
    return select_class(h).keys(label, Key::Enter);
}

inline std::string two_digits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// Students "Name01" ... in record order, all of one class.
inline std::vector<StudentRow> numbered(int count, const char* class_label) {
    std::vector<StudentRow> rows;
    for (int i = 1; i <= count; ++i) rows.push_back({"Name" + two_digits(i), "Vor", class_label});
    return rows;
}

// The row of the class list that shows the cursor bar, or 0.
inline int bar_row(const Harness& h) {
    for (int row = 6; row <= 19; ++row)
        if (h.attr(row, 2) == 0x3F && h.attr(row, 79) == 0x3F) return row;
    return 0;
}

inline bool main_menu_open(const Harness& h) {
    return h.text(9, 15, 51) == "╔═══════════════════ HAUPTMENÜ ═══════════════════╗";
}
