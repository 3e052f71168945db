/*
 * Prints the students in the stored sort order, with the columns that the option dialog switches
 * on. A notice about the order comes first, then the dialog, and leaving either one ends the work
 * before a printer job exists. The loop runs over places, not record numbers, and looks up the
 * record of each place in the order. One StudentList object writes the headings and the entries
 * from the same options and margin.
 */
#include "printing/student_list.h"

#include "data/number_field.h"
#include "data/student_record.h"
#include "printer/paged_list.h"
#include "printing/print_order.h"
#include "printing/printing_frame.h"
#include "printing/student_name.h"
#include "shell/data_steps.h"
#include "shell/status_screen.h"
#include "ui/message_box.h"
#include "ui/option_dialog.h"

namespace {

struct StudentListOptions {
    bool numbers = true, classes = true, first_name_first = true, page_per_class = false, unplaced_bold = false,
         allocations = false, hint_text = false, continuous = true;
};

// Esc leaves the list, so that the students can be sorted first.
bool order_notice(Selvatrix& app) {
    Box notice{.top = 10,
               .left = 5,
               .rows = 7,
               .columns = 71,
               .colours = app.colours[ColourGroup::Hint],
               .lines = {{1, "Der Ausdruck erfolgt in der Reihenfolge, in die die Schüler zuletzt"_cp},
                         {2, "sortiert wurden.  Wenn Sie die Sortierkriterien vor dem Drucken der"_cp},
                         {3, "Liste  ändern wollen,  dann drücken Sie jetzt die  »ESC«-Taste  und"_cp},
                         {4, "kehren Sie so zum Hauptmenü zurück,  mit jeder anderen Taste fahren"_cp},
                         {5, "Sie in der Druckformatierung fort."_cp, 2}},
               .bottom_title = " Irgendeine Taste - »ESC« "_cp};
    return show_box(app.machine, notice) != Key::Esc;
}

// Holds references to the options and the list, so it must not outlive the locals of
// print_student_list.
struct StudentList {
    Selvatrix& app;
    const StudentListOptions& options;
    PrintedList& list;
    Text column_heading;
    int margin;

    void heading() {
        using namespace escp;
        list.header();
        list.empty_lines(2);
        list.line(kBoldOn + (options.allocations ? blanks(28) + "Schülerliste mit Zuteilung"_cp
                                                 : blanks(34) + "Schülerliste"_cp));
        list.line(kBoldOff);
        list.line();
        if (options.hint_text) {
            list.hint_text();
            // The hint text already ends with an empty line; this one widens the gap to two.
            list.line();
        }
        list.line(blanks(margin) + column_heading);
        list.line(blanks(margin) + Text(column_heading.size(), '_'));
        list.line();
    }

    void entry(int place, const StudentRecord& student) {
        using namespace escp;
        Text line = blanks(margin);
        // An allocation with the value 0 counts as not placed.
        if (options.unplaced_bold && numeric_value(student.allocated) == 0) line += kBoldOn;
        if (options.numbers) line += number_field(place, 3) + "  "_cp;
        Text name = printed_name(student, options.first_name_first);
        // The name is filled to 49 characters so that a class label of 6 ends below the last
        // letter of "Klasse/Kurs": 49 + 6 = 55, and in the heading 4 + 40 + 11 = 55.
        line += options.classes ? pad_right(name, 49) + student.class_field : name;
        if (options.allocations) line += blanks(6) + student.allocated;
        // Bold is switched off after every entry, so that one bold student does not make the
        // following lines bold.
        list.line(line + kBoldOff);
    }
};

// The length of this text also sets the margin. With numbers and classes it is 9 + 40 + 11 = 60
// characters, which gives (80 - 60) / 2 = 10; the project column adds 10 characters and brings the
// margin down to 5.
Text column_heading_text(const StudentListOptions& options) {
    Text text = options.numbers ? " Nr. Name"_cp : "Name"_cp;
    text += options.classes ? blanks(40) + "Klasse/Kurs"_cp : blanks(44);
    if (options.allocations) text += "   Projekt"_cp;
    return text;
}

}  // namespace

void print_student_list(Selvatrix& app) {
    show_screen_title(app, "DRUCK EINER SCHÜLERLISTE"_cp);
    if (!order_notice(app)) return;
    StudentListOptions options;
    OptionDialog dialog{.top = 10,
                        .label_width = 30,
                        .rows = {{"Schüler numerieren"_cp, options.numbers},
                                 {"Klassenangaben drucken"_cp, options.classes},
                                 {"Vornamen der Schüler vorne"_cp, options.first_name_first},
                                 {"Neue Seite für jede Klasse"_cp, options.page_per_class},
                                 {"Nicht verteilte fett drucken"_cp, options.unplaced_bold},
                                 {"Zuteilungsergebnisse drucken"_cp, options.allocations},
                                 {"Hinweistext drucken"_cp, options.hint_text},
                                 {"Endlospapier"_cp, options.continuous}}};
    if (!run_option_dialog(app.machine, app.colours, dialog)) return;

    std::vector<int> order = print_order(app);
    RecordView students = view_student_file(app);
    printer_prompt(app);
    open_busy_window(app);
    PrintedList list(app, Place::PrintStudentList, options.continuous ? Paper::Continuous : Paper::SingleSheets,
                     options.allocations ? "Schülerliste mit Zuteilung"_cp : "Schülerliste"_cp);
    Text heading = column_heading_text(options);
    // The margin centres the column heading, rounded down.
    StudentList printer{app, options, list, heading, (80 - static_cast<int>(heading.size())) / 2};

    printer.heading();
    // With no students the loop is skipped, and the list consists of the heading and the form
    // feed.
    const int count = app.counters.students;
    Text class_field;
    PagedList pages(list, {.sheet_for_form_feed = true, .lines_before_number = 1, .lines_after_number = 3});
    for (int place = 1; place <= count; ++place) {
        StudentRecord student = read_student(app, students, order[static_cast<std::size_t>(place - 1)]);
        if (printer.options.page_per_class) {
            // The first student is left out because the heading already stands above him. Only
            // neighbours are compared: the order 5a, 5b, 5a starts a new page twice, so a class
            // stays on its own pages only if the last sort kept it together.
            if (place > 1 && student.class_field != class_field) {
                list.form_feed();
                // A single sheet has to be changed before the heading of the next class goes out.
                if (list.single_sheets()) next_sheet_prompt(app);
                printer.heading();
            }
            class_field = student.class_field;
        }
        printer.entry(place, student);
        pages.entry_done(place < count);
    }
    list.form_feed();
    // Only the busy window closes here; the printer job ends when the list object is destroyed.
    app.machine.windows.close();
}
