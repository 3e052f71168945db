/*
 * Holds the prompts and the printer job handling that the lists share. The prompts put hint boxes
 * on the screen, while PrintedList sends each text to the printer as one guarded write. Its
 * constructor names the job, and its destructor ends it through end_list, so a list that is given
 * up also ends its job.
 */
#include "printing/printing_frame.h"

#include "data/data_files.h"
#include "data/hint_text.h"
#include "ui/geometry.h"
#include "ui/message_box.h"

namespace {

Box prompt_box(Selvatrix& app, int left, int columns, Text line) {
    return Box{.top = 12,
               .left = left,
               .rows = 3,
               .columns = columns,
               .colours = app.colours[ColourGroup::Hint],
               .lines = {{1, std::move(line)}}};
}

}  // namespace

void printer_prompt(Selvatrix& app) {
    show_box(app.machine,
             prompt_box(app, 5, 72, "Papier laden und Drucker einschalten, dann irgendeine Taste drücken."_cp));
}

void next_sheet_prompt(Selvatrix& app) {
    show_box(app.machine, prompt_box(app, 15, 51, "Papier einlegen, dann irgendeine Taste drücken."_cp));
    // The printer is told of the new sheet only after show_box has returned, when the key has been
    // pressed.
    app.machine.printer.next_sheet();
}

Paper ask_paper(Selvatrix& app) {
    open_box(app.machine, prompt_box(app, 8, 65, "Möchten Sie «E»ndlospapier oder einzelne «B»lätter bedrucken?"_cp));
    // A key that does not give E or B is ignored, so the question cannot be left without an
    // answer.
    for (;;) {
        char letter = key_letter(app.machine.wait_key());
        if (letter == 'E' || letter == 'B') {
            app.machine.windows.close();
            return letter == 'E' ? Paper::Continuous : Paper::SingleSheets;
        }
    }
}

void open_busy_window(Selvatrix& app) {
    app.machine.windows.open(12, 32, 3, 17, colour_attribute(7, 1), Frame::Single);
    app.machine.windows.print_centred(1, "Man druckt..."_cp);
    app.machine.show();
}

void end_list(Selvatrix& app) {
    app.machine.printer.end_job();
}

PrintedList::PrintedList(Selvatrix& app, Place place, Paper paper, const Text& name)
    : app_(app), place_(place), paper_(paper) {
    app_.machine.printer.name_next_job(name);
}

void PrintedList::line(const Text& text) {
    // The line is complete before guard runs, so a repeated write sends the same bytes with their
    // CR LF.
    Text bytes = text + escp::kLineEnd;
    app_.guard(place_, [&] { app_.machine.printer.write(bytes); });
}

void PrintedList::wide_lines() {
    app_.machine.printer.set_width(132);
}

void PrintedList::hint_text() {
    RecordView file = app_.guard(Place::OpenHintText, [&] {
        return app_.machine.drives.view_records(app_.file(data_file::kHintText), data_file::kHintLineLength);
    });
    // With text in records 1 and 3 only, two centred lines and the closing empty line are printed.
    for (long number = 1; number <= 3; ++number) {
        Text hint = trim_right(hint_line(app_.guard(Place::ReadHintText, [&] { return file.read(number); })));
        if (hint.empty()) continue;
        line(blanks(rounded_centre_column(80, static_cast<int>(hint.size()))) + hint);
    }
    line();
}
