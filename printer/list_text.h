#pragma once
// The text every printed list shares, whatever takes its lines: the list
// header, centring, page-number lines, form feeds and where pages end.
// SELVA-TRIX sends each line to the printer as it comes
// (printing/printing_frame.h); the tool gathers a whole job (JobText).
#include <utility>

#include "printer/escp.h"
#include "text/cp437.h"

inline Text blanks(int count) {
    return Text(static_cast<std::size_t>(count > 0 ? count : 0), ' ');
}

// Blanks that centre a length in a width: (width - length) / 2, halves to the even neighbour.
int centring_blanks(int width, int length);

class ListText {
  public:
    virtual ~ListText() = default;
    // The text and CR LF.
    virtual void line(const Text& text = {}) = 0;
    void empty_lines(int count);
    // The profile's list header line: up to 40 characters in double width.
    void header(const Text& header_line);
    // Form feed and line end.
    void form_feed();
    // "- 2 -" centred in `width` columns.
    void page_number(int page, int width = 80);
    // Single sheets are put in by hand: the list waits for the next one.
    // Continuous paper and a gathered job have none.
    virtual bool single_sheets() const { return false; }
    virtual void next_sheet() {}
};

// A list gathered as the bytes of one job, with the list's name for the
// job's file and the printer's line width it needs.
class JobText : public ListText {
  public:
    explicit JobText(Text name) : name_(std::move(name)) {}
    void line(const Text& text = {}) override { bytes_ += text + escp::kLineEnd; }
    // The printer device's line width of 132, for a list wider than 80 columns.
    void wide_lines() { line_width_ = 132; }

    const Text& name() const { return name_; }
    int line_width() const { return line_width_; }
    const Text& bytes() const { return bytes_; }

  private:
    Text name_;
    int line_width_ = 80;
    Text bytes_;
};
