#pragma once
// One class on the screen: its list lines sorted by name, the page of up to
// 14 lines on rows 6 to 19, the cursor bar, the status line.
#include <vector>

#include "mondoklar/mondoklar_app.h"

inline constexpr int kPageLines = 14;
inline constexpr int kFirstListRow = 6;

struct ClassView {
    Mondoklar& app;
    Text selected;  // right-aligned in 6, as the class-label field holds it
    std::vector<Text> lines;
    int top = 1, bottom = 0, cursor = 1, previous = 0;

    int count() const { return static_cast<int>(lines.size()); }
    Text& line(int number) { return lines[static_cast<std::size_t>(number - 1)]; }
    // The record number in SCHUELER.DAT that a list line names.
    long record_of(int number);
    void set_record(int number, long record);

    void draw_page();
    void draw_bar();
    void draw_status_line();
};

// The list line of a student: names, the three wishes, the record number.
Text list_line(std::string_view record_bytes, long record);

// How the student under the cursor may change; true when its line left the list.
bool delete_student(ClassView& view);
bool change_class(ClassView& view);
void correct_names(ClassView& view);
// After a line left the list: the page and status line follow. False when the class is now empty.
bool finish_removal(ClassView& view);
