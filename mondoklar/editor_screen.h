#pragma once
// The screen steps the parts of MONDO-KLAR share: the frame, headings,
// blanking, the problem box, the NumLock hint and the list sort.
#include <vector>

#include "mondoklar/mondoklar_app.h"

inline constexpr int kHeadingRow = 4;
inline constexpr int kStatusRow = 21;
inline constexpr int kFrameColumns = 78;  // inside the frame, columns 2 to 79

// The fixed frame of rows 1 to 22, the work area in work-area colours.
void draw_frame(Mondoklar& app);

void print_heading(Mondoklar& app, int column, const Text& text);
void print_work(Mondoklar& app, int row, int column, const Text& text);
void print_command(Mondoklar& app, int row, int column, const Text& text);
void blank(Mondoklar& app, int row, int column, int count, std::uint8_t attr);

// A class label, asked on the status line until one is typed: the question
// in command colours at `column`, the six-character field at `field_column`.
Text ask_class_label_on_status_line(Mondoklar& app, const Text& question, int column, int field_column);

// A one-line message until any key.
void problem_box(Mondoklar& app, const Text& message);

// The number pad gives digits while NumLock is on: a reminder for a second.
void numlock_hint(Mondoklar& app);

// Ascending by character codes, a shorter text before a longer one it begins.
void sort_list(std::vector<Text>& list);
