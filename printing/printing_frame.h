#pragma once
// What every printed list shares: the prompts before and during printing,
// the paper question, the list header, the hint text block, form feeds and
// page-number lines. One PrintedList is one list and one printer job.
#include "data/number_field.h"
#include "printer/list_text.h"
#include "shell/selvatrix.h"
#include "text/cp437.h"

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

class PrintedList : public ListText {
  public:
    // Every line goes out at `place`; the list ends with the object. Its
    // job's file is named after `name`, as a teacher looks for the list.
    PrintedList(Selvatrix& app, Place place, Paper paper, const Text& name);
    ~PrintedList() override { end_list(app_); }
    PrintedList(const PrintedList&) = delete;
    PrintedList& operator=(const PrintedList&) = delete;

    Paper paper() const { return paper_; }
    bool single_sheets() const override { return paper_ == Paper::SingleSheets; }
    void next_sheet() override { next_sheet_prompt(app_); }

    // Prints the text and CR LF, whole: when the printer fails, Enter in the
    // problem box prints the same line again.
    void line(const Text& text = {}) override;
    // The printer device's line width of 132, before a list wider than 80 columns.
    void wide_lines();

    // The list header line of the profile.
    void header() { ListText::header(app_.header_line); }
    // HINWEIS.TXT of the data path, centred, blank lines left out, then an empty line.
    void hint_text();

  private:
    Selvatrix& app_;
    Place place_;
    Paper paper_;
};
