#pragma once
// What every printed list shares: the prompts before and during printing,
// the paper question, the list header, the hint text block, form feeds and
// page-number lines. One PrintedList is one list and one printer job.
#include "data/number_field.h"
#include "platform/cp437.h"
#include "printing/printer_codes.h"
#include "shell/selvatrix.h"

enum class Paper { Continuous, SingleSheets };

// "Papier laden und Drucker einschalten, ...": waits for any key.
void printer_prompt(Selvatrix& app);
// "Papier einlegen, ...": waits for any key.
void next_sheet_prompt(Selvatrix& app);
// Asks for continuous paper (E) or single sheets (B).
Paper ask_paper(Selvatrix& app);
// "Man druckt...": it stays open while the list prints, until the caller
// closes it (machine.windows.close()).
void open_busy_window(Selvatrix& app);

// Ends the printer job of a list, whether it printed to its end or was
// given up on the way (a problem box left with Esc).
void end_list(Selvatrix& app);

class PrintedList {
  public:
    // Every line goes out at `place`; the list ends with the object.
    PrintedList(Selvatrix& app, Place place, Paper paper);
    ~PrintedList() { end_list(app_); }
    PrintedList(const PrintedList&) = delete;
    PrintedList& operator=(const PrintedList&) = delete;

    Paper paper() const { return paper_; }
    bool single_sheets() const { return paper_ == Paper::SingleSheets; }

    // Prints the text and CR LF, whole: when the printer fails, Enter in the
    // problem box prints the same line again.
    void line(const Text& text = {});
    void empty_lines(int count);
    // The printer device's line width of 132, before a list wider than 80 columns.
    void wide_lines();

    // The list header line of the profile: up to 40 characters in double width.
    void header();
    // HINWEIS.TXT of the data path, centred, blank lines left out, then an empty line.
    void hint_text();
    // Form feed and line end.
    void form_feed();
    // "- 2 -" centred in `width` columns.
    void page_number(int page, int width = 80);

  private:
    Selvatrix& app_;
    Place place_;
    Paper paper_;
};

// Whether `entry` is the last one of its page when the first page holds
// `first_page` entries and every later page `later_pages`.
inline bool last_on_page(int entry, int first_page, int later_pages) {
    return entry == first_page || (entry > first_page && (entry - first_page) % later_pages == 0);
}

// Blanks that centre a length in a width: (width - length) / 2, halves to the even neighbour.
int centring_blanks(int width, int length);
inline Text blanks(int count) {
    return Text(static_cast<std::size_t>(count > 0 ? count : 0), ' ');
}
