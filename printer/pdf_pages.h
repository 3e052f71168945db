#pragma once
// The sheets of a job as an A4 PDF, drawn with cairo in a monospace font:
// bold, italic, underline, double width and the pitches as on paper.
#include <string_view>
#include <vector>

#include "printer/job_pages.h"

// The lists' font.
inline constexpr const char* kListFont = "DejaVu Sans Mono";

// The printer's area on the sheet: 8 inches of line between margins of 10 mm,
// so a line of 80 columns fits an A4 page.
struct PdfSheet {
    static constexpr double kWidth = 595.276, kHeight = 841.89;  // A4 in points
    static constexpr double kMargin = 28.35;
    static constexpr double kScale = (kWidth - 2 * kMargin) / (8 * 72.0);
    static constexpr double printer_page_length() { return (kHeight - 2 * kMargin) / kScale; }
};

// Writes the PDF to the open file. Throws std::runtime_error.
void write_pdf(const std::vector<PrintedPage>& pages, int fd, std::string_view title);
