#pragma once
// The shell's screen steps, used at start and whenever a function returns.
#include <string_view>

#include "shell/selvatrix.h"

// Rows 1 to 5 and 22 to 25 with the counters shown as 0; cursor off.
void draw_status_screen(Selvatrix& app);
void show_data_path(Selvatrix& app);
void show_counters(Selvatrix& app);
// Centred on row 7; bright white when the work-area background is the darker.
void show_screen_title(Selvatrix& app, const Text& title);
// Blanks the menu bar and the work area (rows 6 to 21); cursor off.
void clear_for_function(Selvatrix& app);
// Writes a text in the command-line colours (key hints on row 21).
void show_command_hint(Selvatrix& app, int row, int column, const Text& text);
// Blanks `count` cells of a row in work-area colours.
void blank_span(Selvatrix& app, int row, int column, int count);
// Rewrites A:\PROFIL.DAT from the values in memory, or with another data path.
void save_profile(Selvatrix& app);
void save_profile(Selvatrix& app, const Text& data_path);

// Column of a text centred in 80 columns: (80 - length) / 2 + 1, halves to even.
int centred_column(int length);
