/*
 * Asks for a class, gathers its students from the student file into sorted text lines and lets the
 * user browse them. select_class fills a ClassView and hands it to browse, which turns keys into
 * bar moves, page moves or one of the three changes to a student. The numbers top, bottom and
 * cursor count list lines from 1 and drive the drawing. The page spans 14 lines, or the whole list
 * when that is shorter. Each line carries its record number behind the part that is shown, so
 * sorting the lines does not part them from their records.
 */
#include "mondoklar/class_browse.h"

#include <algorithm>

#include "data/number_field.h"
#include "data/student_record.h"
#include "mondoklar/class_view.h"
#include "mondoklar/editor_screen.h"
#include "mondoklar/simple_editor.h"
#include "ui/wait_window.h"

namespace {

const Text kBlankTail(6, ' ');

// The typed label; a lower-case "mss" at its start is the upper-case course name.
Text ask_class_label(Mondoklar& app) {
    print_heading(app, 18, "Auswahl der/des zu bearbeitenden Klasse/Kurses"_cp);
    print_work(app, 12, 16, "Bitte geben Sie die Klassen-/Kursbezeichnung ein"_cp);
    print_work(app, 14, 18, "(mit »ENTER« kehren Sie ins Hauptmenü zurück):"_cp);
    Text label = simple_edit(app.machine, Text(),
                             {.row = kStatusRow, .column = 37, .width = 6, .colours = app.colours[ColourGroup::Input]});
    if (label.substr(0, 3) == "mss"_cp) label.replace(0, 3, "MSS"_cp);
    blank(app, 12, 16, 49, app.attr(ColourGroup::Work));
    blank(app, 14, 18, 50, app.attr(ColourGroup::Work));
    blank(app, kHeadingRow, 18, 48, app.attr(ColourGroup::Command));
    blank(app, kStatusRow, 37, 6, app.attr(ColourGroup::Command));
    return label;
}

// Reads places 1 up to the student count; what lies beyond the count is no longer in use. The
// comparison is with the field as stored, so the caller passes the right-aligned class field, not
// the typed label.
std::vector<Text> find_students(Mondoklar& app, const Text& selected) {
    open_editor_files(app);
    std::vector<Text> lines;
    for (long record = 1; record <= app.counters.students; ++record) {
        std::string bytes = app.guard([&] { return app.student_file.read(record); });
        if (StudentRecord::parse(bytes).class_field == selected) lines.push_back(list_line(bytes, record));
    }
    return lines;
}

void show_key_hints(Mondoklar& app) {
    std::uint8_t grey = colour_attribute(7, 0);
    app.machine.screen.put(24, 2, "[L] Schüler löschen      [W] Klassenwechsel      [S] Schreibfehler korrigieren"_cp,
                           grey);
    app.machine.screen.put(25, 20, "Sondertasten: ↑ ↓ PgUp PgDn Home End ESC"_cp, grey);
}

void leave_class(Mondoklar& app) {
    app.close_files();
    blank(app, kHeadingRow, 26, 40, app.attr(ColourGroup::Command));
    blank(app, kStatusRow, 3, 76, app.attr(ColourGroup::Command));
    blank(app, 24, 2, kFrameColumns, colour_attribute(7, 0));
    blank(app, 25, 10, 60, colour_attribute(7, 0));
    for (int row = kFirstListRow; row < kFirstListRow + kPageLines; ++row)
        blank(app, row, 2, kFrameColumns, app.attr(ColourGroup::Work));
}

// finish_removal returns before drawing when no line is left, so the removed student still stands
// on the first list row and has to be wiped here.
void class_empty(ClassView& view) {
    Mondoklar& app = view.app;
    blank(app, kFirstListRow, 2, kFrameColumns, app.attr(ColourGroup::Work));
    blank(app, kStatusRow, 2, kFrameColumns, app.attr(ColourGroup::Command));
    problem_box(
        app, "Es sind keine weiteren Schüler von Klasse/Kurs "_cp + trim_left(view.selected) + " mehr vorhanden!"_cp);
}

// The whole page moved: the bar starts afresh.
void redraw(ClassView& view) {
    view.draw_page();
    view.previous = 0;
    view.draw_bar();
}

void move_bar(ClassView& view, int to) {
    view.previous = view.cursor;
    view.cursor = to;
    view.draw_bar();
}

// Moves both ends by the same amount, so the page keeps its length. The cursor comes from the
// caller, worked out from the values before the move: at top 5, Up passes 4 and the page then
// starts at 4.
void scroll(ClassView& view, int by, int cursor) {
    view.top += by;
    view.bottom += by;
    view.cursor = cursor;
    redraw(view);
}

// A cursor key counts by its last character, so the plain letters H, P, I, Q,
// G and O act like the keys whose scan codes they are.
void cursor_key(ClassView& view, char key) {
    switch (key) {
        case 'H':
            if (view.cursor > view.top)
                move_bar(view, view.cursor - 1);
            else if (view.top > 1)
                scroll(view, -1, view.top - 1);
            break;
        case 'P':
            if (view.cursor < view.bottom)
                move_bar(view, view.cursor + 1);
            else if (view.bottom < view.count())
                scroll(view, 1, view.bottom + 1);
            break;
        case 'I':
            // Needs a full page above: with top at 10 the key does nothing, with top at 15 the
            // page becomes 1 to 14.
            if (view.top > kPageLines) scroll(view, -kPageLines, view.cursor - kPageLines);
            break;
        case 'Q':
            // Only while more than a whole page lies below, not exactly one.
            if (view.bottom < view.count() - kPageLines) scroll(view, kPageLines, view.cursor + kPageLines);
            break;
        case 'G': {
            int distance = view.cursor - view.top;
            view.top = 1;
            view.bottom = std::min(kPageLines, view.count());
            view.cursor = view.top + distance;
            redraw(view);
            break;
        }
        case 'O': {
            int distance = view.bottom - view.cursor;
            view.bottom = view.count();
            view.top = std::max(1, view.bottom - (kPageLines - 1));
            view.cursor = view.bottom - distance;
            redraw(view);
            break;
        }
        default:
            break;
    }
}

void browse(ClassView& view) {
    Mondoklar& app = view.app;
    view.top = 1;
    view.bottom = std::min(kPageLines, view.count());
    view.draw_page();
    view.cursor = 1;
    view.previous = 0;
    view.draw_bar();
    for (;;) {
        char key = upper_ascii(app.machine.wait_key().last());
        if (key >= '0' && key <= '9') {
            numlock_hint(app);
        } else if (key == key_code::kEsc) {
            leave_class(app);
            return;
        } else if (key == 'L' || key == 'W') {
            // True means the line is gone but the change window is still open and top, bottom and
            // cursor are out of date; finish_removal must run before the next key. On false the
            // window is already closed.
            bool removed = key == 'L' ? delete_student(view) : change_class(view);
            if (removed && !finish_removal(view)) {
                class_empty(view);
                leave_class(app);
                return;
            }
        } else if (key == 'S') {
            correct_names(view);
        } else {
            cursor_key(view, key);
        }
    }
}

}  // namespace

// Fixed columns that record_of, set_record and correct_names count on: names in 0 to 49, three
// wishes of 3 with gaps of 3 in 50 to 64, the record number in 65 to 68. The drawing cuts at 65,
// so the number stays unseen.
Text list_line(std::string_view record_bytes, long record) {
    StudentRecord student = StudentRecord::parse(record_bytes);
    const Text& wishes = student.wishes;
    Text names = pad_right(trim_right(student.surname) + ", "_cp + student.first_name, 50);
    return names + wishes.substr(0, 3) + "   "_cp + wishes.substr(3, 3) + "   "_cp + wishes.substr(6, 3) +
           number_field(record, 4);
}

long ClassView::record_of(int number) {
    return numeric_value(line(number).substr(65, 4));
}

void ClassView::set_record(int number, long record) {
    line(number).replace(65, 4, number_field(record, 4));
}

void ClassView::draw_page() {
    Screen& screen = app.machine.screen;
    std::uint8_t work = app.attr(ColourGroup::Work);
    for (int i = top; i <= bottom; ++i)
        screen.put(kFirstListRow + i - top, 5, number_field(i, 3) + " "_cp + line(i).substr(0, 65), work);
    // A short class leaves rows over: 10 lines fill rows 6 to 15, and 16 to 19 are blanked.
    for (int row = kFirstListRow + bottom - top + 1; row < kFirstListRow + kPageLines; ++row)
        blank(app, row, 2, kFrameColumns, work);
}

// The bar is 3 + 3 + 1 + 65 + 6 = 78 characters and covers the whole inner width. A previous above
// 0 is repainted in work colours first and must lie on the current page, because its row is
// counted from the present top.
void ClassView::draw_bar() {
    Screen& screen = app.machine.screen;
    auto bar = [&](int i) { return "   "_cp + number_field(i, 3) + " "_cp + line(i).substr(0, 65) + kBlankTail; };
    if (previous > 0) screen.put(kFirstListRow + previous - top, 2, bar(previous), app.attr(ColourGroup::Work));
    screen.put(kFirstListRow + cursor - top, 2, bar(cursor), colour_attribute(15, 3));
}

void ClassView::draw_status_line() {
    print_command(app, kStatusRow, 3, "Stand: "_cp + Text(app.date_text));
    print_command(app, kStatusRow, 62, number_field(count(), 3) + " Schüler/innen"_cp);
}

void select_class(Mondoklar& app) {
    for (;;) {
        Text label = ask_class_label(app);
        if (label.empty()) return;
        Text selected = StudentRecord::class_field_of(label);
        print_heading(app, 26, "Bearbeiten von Klasse/Kurs "_cp + label);
        ClassView view{app, selected, {}};
        {
            // Lives only in this block, so it is gone before the problem box or the list appears.
            WaitWindow searching(
                app.machine,
                {"Bitte warten Sie einen Moment...         "_cp, "...ich suche und sortiere die Datensätze."_cp},
                {.top = 11, .left = 18, .columns = 45});
            view.lines = find_students(app, selected);
            sort_list(view.lines);
        }
        if (view.lines.empty()) {
            problem_box(app, "Es wurden keine Schülerdaten für "_cp + label + " gefunden."_cp);
            continue;
        }
        view.draw_status_line();
        show_key_hints(app);
        browse(view);
        return;
    }
}
