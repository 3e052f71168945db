#pragma once
// Reads a rendered PDF back with the poppler tools: its pages, its text as
// laid out, its words with their positions and styles, and its ink.
#include <filesystem>
#include <string>
#include <vector>

struct CommandResult {
    std::string output;  // standard output
    int exit_code;
};

// Runs a command line through the shell; the tests build it from their own paths.
CommandResult run_command(const std::string& command_line);
std::string quoted(const std::filesystem::path& path);

int pdf_page_count(const std::filesystem::path& pdf);
// One page (from 1) as pdftotext -layout shows it.
std::string pdf_layout_text(const std::filesystem::path& pdf, int page);
// The font names the PDF embeds, without their subset prefix.
std::vector<std::string> pdf_fonts(const std::filesystem::path& pdf);

// A word in points from the page's top left corner: left edge, top, width,
// and the height of its font's box.
struct PdfWord {
    int page;
    std::string text;
    double x, y, width, height;
    bool bold, italic;
};
std::vector<PdfWord> pdf_words(const std::filesystem::path& pdf);
// The word with this text; fails the test when there is none.
PdfWord pdf_word(const std::vector<PdfWord>& words, const std::string& text);

// How much of the horizontal stretch from x0 to x1 at height y (points) on a
// page is dark, from 0 to 1.
double pdf_ink(const std::filesystem::path& pdf, int page, double x0, double x1, double y);

// The rows of a rectangle of a page (points from the top left corner) that
// hold ink: the top of the first and the bottom of the last; -1 for none.
struct InkRows {
    double top, bottom;
};
InkRows pdf_ink_rows(const std::filesystem::path& pdf, int page, double x0, double x1, double y0, double y1);
