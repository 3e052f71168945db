/*
 * Prints the forms on which the students of a class enter their wishes, for one class or for all
 * of them. The menu loop calls print_forms, which stores the class order, asks its questions and
 * only then opens a single printer job. WishForms carries the state of the form being printed:
 * current_class and class_count must be set before class_form runs, while first_page_heading
 * resets the page and entry numbers. For all classes the same object is used again for one class
 * after another.
 */
#include "printing/wish_lists.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "data/student_record.h"
#include "printer/paged_list.h"
#include "printing/print_order.h"
#include "printing/printing_frame.h"
#include "printing/student_name.h"
#include "shell/data_steps.h"
#include "shell/input.h"
#include "shell/status_screen.h"
#include "students/sort_order.h"
#include "ui/geometry.h"
#include "ui/message_box.h"
#include "ui/option_dialog.h"
#include "ui/pull_down.h"
#include "ui/wait_window.h"

namespace {

struct WishListOptions {
    bool two_columns = false, first_name_first = true, teacher_hint = true, hint_text = false, continuous = true;
};
enum class Forms { AllClasses, OneClass, Back };

constexpr int kClassWidth = 6;
constexpr int kHeadingWidth = 15;
constexpr int kNameWidth = 29;
// Sets where the pages change: a class of 70 fills 32 + 31 lines and puts the remaining 7 on page
// 3.
constexpr int kFirstPageEntries = 32, kLaterPageEntries = 31;

// Indented by 6, a rule of 72 ends at column 78, flush with the last box of the two-column form: 6
// + 3 + 1 + 29 + 39 = 78.
const Text kDoubleRule = Text(72, '\xCD');
const Text kSingleRule = Text(72, '\xC4');

Forms forms_menu(Selvatrix& app) {
    PullDown<Forms> menu{
        {.title = " WAHLLISTEN DRUCKEN "_cp, .top = 9, .left = 17, .colours = app.colours[ColourGroup::Menu]},
        {{"   Listen für ~A~lle Klassen/Kurse drucken   "_cp, Forms::AllClasses},
         {" Listen für ~E~ine Klasse/einen Kurs drucken "_cp, Forms::OneClass},
         {"       ~Z~urück ins Schülerdaten-Menü        "_cp, Forms::Back}}};
    // A menu left without a choice counts as going back, which ends the loop in print_wish_lists.
    return choose(app.machine, menu).value_or(Forms::Back);
}

// A student's class: his class label without its leading blanks.
Text class_of(const StudentRecord& student) {
    return trim_left(student.class_field);
}

// The typed class without its leading blanks, asked again while empty;
// nothing after Esc.
std::optional<Text> ask_class(Selvatrix& app) {
    std::optional<Text> typed = ask_until_valid(
        app,
        {.field = {.row = 12, .column = 42, .width = kClassWidth, .colours = app.colours[ColourGroup::Input]},
         .label = "Klasse/Kurs:"_cp,
         .label_column = 29,
         .hint = "Mit »ESC« zum Wahllisten-Menü."_cp,
         .hint_column = 25},
        [](const FieldResult& result) { return result.exit != FieldExit::Help && !trim_left(result.text).empty(); });
    if (!typed) return std::nullopt;
    // Clears the input row, since other boxes and questions follow on the same screen.
    blank_span(app, 12, 10, 60);
    return trim_left(*typed);
}

void no_students_found(Selvatrix& app, const Text& typed) {
    Text line = "Es wurden keine Schüler für das Suchkriterium »"_cp + typed + "« gefunden."_cp;
    // The box grows with the typed class: the line length plus 6 columns for the frame and the
    // space around the text.
    int columns = static_cast<int>(line.size()) + 6;
    show_box(app.machine, {.top = 11,
                           .left = centred_column(columns),
                           .rows = 5,
                           .columns = columns,
                           .colours = app.colours[ColourGroup::Error],
                           .title = " Problem "_cp,
                           .lines = {{2, line}},
                           .bottom_title = "Irgendeine Taste drücken."_cp});
}

// The two column headings of the two-column form, each centred in 15
// characters; nothing after Esc.
std::optional<std::pair<Text, Text>> ask_column_headings(Selvatrix& app) {
    const std::uint8_t work = app.attr(ColourGroup::Work);
    const std::uint8_t input = app.attr(ColourGroup::Input);
    app.machine.screen.put(11, 22, "Spaltenüberschrift 1:"_cp, work);
    app.machine.screen.put(13, 22, "Spaltenüberschrift 2:"_cp, work);
    Text headings[2];
    int current = 0;
    // The loop moves between the two fields. Enter in the first one leads to the second, and Enter
    // in the second one ends the input; other exits, such as the arrows, switch fields. An empty
    // heading is accepted and prints as 15 blanks.
    for (;;) {
        const int row = current == 0 ? 11 : 13;
        FieldResult result = edit_field(app, headings[current],
                                        FieldPlace{.row = row,
                                                   .column = 44,
                                                   .width = kHeadingWidth,
                                                   .colours = app.colours[ColourGroup::Input],
                                                   .arrows = true});
        if (result.exit == FieldExit::Esc) return std::nullopt;
        // Help opens the same field again; it must not reach the switch of fields below.
        if (result.exit == FieldExit::Help) continue;
        headings[current] = result.text;
        app.machine.screen.put(row, 44, pad_right(result.text, kHeadingWidth), input);
        if (current == 1 && result.exit == FieldExit::Enter) break;
        current = 1 - current;
    }
    blank_span(app, 11, 10, 60);
    blank_span(app, 13, 10, 60);
    auto centred = [](const Text& heading) {
        // Filling up to 15 keeps the second heading in its place whatever the length of the first:
        // 5 letters get 5 blanks on either side.
        return pad_right(blanks(centring_blanks(kHeadingWidth, static_cast<int>(heading.size()))) + heading,
                         kHeadingWidth);
    };
    return std::pair{centred(headings[0]), centred(headings[1])};
}

void continuous_paper_notice(Selvatrix& app) {
    show_box(app.machine, {.top = 12,
                           .left = 8,
                           .rows = 5,
                           .columns = 65,
                           .colours = app.colours[ColourGroup::Hint],
                           .lines = {{1, "Um den korrekten Transport des Endlospapiers sicherzustellen,"_cp},
                                     {2, "schalten Sie Ihren Drucker bitte an dieser Stelle einmal aus "_cp},
                                     {3, "und wieder an, damit alle Formatierungscodes gelöscht werden."_cp}},
                           .bottom_title = kAnyKeyHint});
    // On continuous paper this is the one paper prompt for the whole job; with single sheets
    // first_page_heading asks at the start of each class instead.
    next_sheet_prompt(app);
}

// Refers to the order, the student file, the options and the list of print_forms, so it must not
// outlive them.
struct WishForms {
    Selvatrix& app;
    const WishListOptions& options;
    const std::vector<int>& order;
    const RecordView& students;
    PrintedList& list;
    std::pair<Text, Text> column_headings;

    Text current_class;
    int class_count;
    int page = 1;
    int entries = 0;

    // Places count from 1, the vector from 0.
    StudentRecord student_at(int place) {
        return read_student(app, students, order[static_cast<std::size_t>(place - 1)]);
    }

    // Shared by first and later pages. The three empty lines of the one-column form stand where
    // the other form has its column headings, but that form is still one line longer.
    void column_part() {
        using namespace escp;
        if (options.two_columns) {
            list.empty_lines(2);
            list.line(blanks(41) + column_headings.first + blanks(6) + column_headings.second);
            list.line();
            list.line(blanks(10) + kItalicOn + "Name des Schülers              I     II    III     I     II    III"_cp);
        } else {
            list.empty_lines(3);
            list.line(blanks(10) + kItalicOn + "Name des Schülers              I     II    III        Bemerkungen"_cp);
        }
        list.line(kItalicOff);
        // The italics end on the line before, so the rule and the entries print upright.
        list.line(blanks(6) + kDoubleRule);
        list.line();
    }

    void first_page_heading() {
        using namespace escp;
        // Needed for every class, because the same object prints them all: without it the second
        // class would go on with the numbers of the first.
        page = 1;
        entries = 0;
        if (list.single_sheets()) next_sheet_prompt(app);
        // Opened once per class; class_form closes it again after the last line of the class.
        open_busy_window(app);
        // Sets the narrow spacing again for each class, since the teacher hint of the class before
        // may have left it at 10/72 inch.
        list.line(line_spacing(7));
        list.header();
        list.empty_lines(2);
        Text title = "Wahlliste für Klasse/Kurs "_cp + current_class;
        list.line(kBoldOn + blanks(rounded_centre_column(80, static_cast<int>(title.size()))) + title + kBoldOff);
        list.empty_lines(2);
        if (options.hint_text) {
            list.hint_text();
            list.line();
        }
        // Prints the count found beforehand, not the entries printed so far, which are still 0
        // here.
        list.line(blanks(10) + pad_right("Erfaßt sind"_cp + decimal_text(class_count) + " Schüler."_cp, 48) +
                  "Stand: "_cp + app.date_text);
        column_part();
    }

    // The page number stands in the heading.
    void next_page_heading() {
        using namespace escp;
        // The first page carries no number, so the first heading printed here says page 2.
        ++page;
        list.line(line_spacing(7));
        list.line(kBoldOn + blanks(6) + pad_right("Wahlliste von Klasse/Kurs "_cp + current_class, 64) + "Seite"_cp +
                  decimal_text(page));
        list.line(kBoldOff);
        list.empty_lines(3);
        column_part();
    }

    void entry_line(const StudentRecord& student) {
        // The number runs on across pages, so the second page starts with 33.
        ++entries;
        // Cut to 29 characters, since a longer name would push the boxes out of their columns: a
        // name of 33 loses its last 4.
        Text name = printed_name(student, options.first_name_first).substr(0, kNameWidth);
        Text boxes = options.two_columns ? "|     |     |      ║      |     |     |"_cp : "|     |     |     |"_cp;
        list.line(blanks(6) + number_field(entries, 3) + " "_cp + pad_right(name, kNameWidth) + boxes);
        // Each student takes two lines, the entry and the rule below it.
        list.line(blanks(6) + kSingleRule);
    }

    void teacher_hint() {
        using namespace escp;
        list.line();
        // Widens the spacing for running text, after the close lines of the table.
        list.line(line_spacing(10));
        const Text indent = blanks(6);
        list.line(indent + kUnderlineOn + "Hinweis für den Klassen-/Kursleiter"_cp + kUnderlineOff + ":"_cp);
        list.line(indent + "Bitte achten Sie darauf, daß "_cp + kBoldOn + "jeder Schüler drei verschiedene"_cp +
                  kBoldOff + " Projekte"_cp);
        list.line(indent + "auswählt,  damit die Organisation der Projektwoche  nicht unnötig er-"_cp);
        list.line(indent + "schwert wird.  Erinnern Sie die Schüler daran,  daß sie nur  Projekte"_cp);
        list.line(indent + "wählen dürfen, die "_cp + kBoldOn + "für ihre Klassenstufe ausgeschrieben"_cp + kBoldOff +
                  " sind."_cp);
        list.line(indent + "Markieren Sie eventuelle "_cp + kBoldOn + "Schreibfehler in Namen"_cp + kBoldOff +
                  " auf diesem Bogen."_cp);
        list.form_feed();
    }

    // The form of the current class; page 1 holds 32 students, every further page 31.
    void class_form() {
        first_page_heading();
        // The page number is switched off here because next_page_heading prints it.
        PagedList pages(list,
                        {.first_page = kFirstPageEntries,
                         .later_pages = kLaterPageEntries,
                         .sheet_for_form_feed = true,
                         .page_number = false},
                        [&] { next_page_heading(); });
        const int count = static_cast<int>(order.size());
        // Goes through the whole order instead of stopping at the first other class, so the
        // students are found even if the class does not stand together.
        for (int place = 1; place <= count; ++place) {
            StudentRecord student = student_at(place);
            if (class_of(student) != current_class) continue;
            // Called before the line and only for students of this class, so that others take no
            // room on the page and a page change comes ahead of the entry it makes room for.
            pages.entry_starts();
            entry_line(student);
        }
        if (options.teacher_hint) teacher_hint();
        app.machine.windows.close();
    }

    // Every class once, in the order in which its first student stands.
    void all_classes() {
        // Remembers the classes already done. In the order 5a, 5b, 5a the third place is skipped,
        // because the form of 5a has already taken in both of its students. Students with a blank
        // label form a class of their own with an empty name.
        std::vector<Text> printed;
        const int count = static_cast<int>(order.size());
        for (int place = 1; place <= count; ++place) {
            Text label = class_of(student_at(place));
            if (std::find(printed.begin(), printed.end(), label) != printed.end()) continue;
            printed.push_back(label);
            current_class = label;
            {
                // The block ends this window before class_form opens the busy window.
                WaitWindow sorting(app.machine,
                                   {"Bitte warten Sie einen Moment..."_cp, "... die Schüler werden sortiert."_cp},
                                   {.left = 24, .columns = 34});
                class_count = 0;
                // Counting can start at this place: had the class appeared earlier, its label
                // would already be in printed.
                for (int later = place; later <= count; ++later)
                    if (class_of(student_at(later)) == label) ++class_count;
            }
            class_form();
        }
    }
};

// The students whose class label is the typed class right-aligned.
int count_class(Selvatrix& app, const RecordView& students, const Text& typed) {
    // Rebuilds the stored form of the label: "5a" gets 6 - 2 = 4 blanks in front. The comparison
    // is exact, so upper and lower case count as different. The typed text must not be longer than
    // the 6 characters of its input field, or the number of blanks would be negative.
    const Text label = blanks(kClassWidth - static_cast<int>(typed.size())) + typed;
    WaitWindow waiting = one_moment_window(app.machine);
    int count = 0;
    for (int number = 1; number <= app.counters.students; ++number)
        if (read_student(app, students, number).class_field == label) ++count;
    return count;
}

void print_forms(Selvatrix& app, Forms forms) {
    show_screen_title(app, "WAHLLISTEN DRUCKEN"_cp);
    // Must come before print_order, which reads the stored order. It also precedes every question,
    // so the class order stays in force for the other lists even if the user leaves with Esc.
    write_sort_order(app, SortMode::Class);
    std::vector<int> order = print_order(app);
    RecordView students = view_student_file(app);

    Text typed;
    int count = 0;
    if (forms == Forms::OneClass) {
        std::optional<Text> chosen = ask_class(app);
        if (!chosen) return;
        typed = *chosen;
        // Counted before the options are asked, so that an unknown class leads straight back to
        // the menu; the count later stands in the heading of the form.
        count = count_class(app, students, typed);
        if (count == 0) {
            no_students_found(app, typed);
            return;
        }
        show_screen_title(app, "WAHLLISTE FÜR "_cp + typed + " DRUCKEN"_cp);
    } else {
        show_screen_title(app, "WAHLLISTEN FÜR ALLE KLASSEN/KURSE DRUCKEN"_cp);
    }

    WishListOptions options;
    OptionDialog dialog{.top = 11,
                        .label_width = 29,
                        .rows = {{"Wahllisten zweispaltig"_cp, options.two_columns},
                                 {"Vornamen der Schüler vorne"_cp, options.first_name_first},
                                 {"Hinweis für Lehrer drucken"_cp, options.teacher_hint},
                                 {"Hinweistext drucken"_cp, options.hint_text},
                                 {"Endlospapier"_cp, options.continuous}}};
    if (!run_option_dialog(app.machine, app.colours, dialog)) return;
    std::pair<Text, Text> headings;
    if (options.two_columns) {
        std::optional<std::pair<Text, Text>> typed_headings = ask_column_headings(app);
        if (!typed_headings) return;
        headings = *typed_headings;
    }
    const bool continuous = options.continuous;
    if (continuous) continuous_paper_notice(app);

    // Created after the last question, so that Esc in one of them leaves no empty job behind. All
    // classes go into this one job.
    PrintedList list(app, Place::PrintWishLists, continuous ? Paper::Continuous : Paper::SingleSheets,
                     forms == Forms::OneClass ? "Wahlliste "_cp + typed : "Wahllisten"_cp);
    // For all classes, typed is still empty and count 0 here; all_classes sets both anew for each
    // class.
    WishForms printer{app, options, order, students, list, headings, typed, count};
    if (forms == Forms::OneClass) {
        printer.class_form();
    } else {
        printer.all_classes();
    }
}

}  // namespace

void print_wish_lists(Selvatrix& app) {
    for (Forms forms = forms_menu(app); forms != Forms::Back; forms = forms_menu(app)) print_forms(app, forms);
}
