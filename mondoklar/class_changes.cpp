// The three changes to the student under the cursor of a class list.
#include <algorithm>

#include "data/project_record.h"
#include "data/student_record.h"
#include "mondoklar/class_view.h"
#include "mondoklar/editor_screen.h"
#include "mondoklar/simple_editor.h"
#include "ui/geometry.h"
#include "ui/message_box.h"

namespace {

// Stays open when this returns: keep_student closes it if nothing changed, finish_removal once a
// line was removed.
void open_change_window(Mondoklar& app, int columns, const Text& heading, const Text& reason, const Text& more) {
    WindowStack& windows = app.machine.windows;
    windows.open(9, 20, 8, columns, colour_attribute(15, 1), Frame::Double);
    windows.print_centred(2, heading);
    windows.print_centred(4, reason);
    windows.print_centred(5, more);
}

StudentRecord read_student(Mondoklar& app, long record) {
    return StudentRecord::parse(app.guard([&] { return app.student_file.read(record); }));
}

// Into the open change, in memory: what can fail is its commit.
void write_counter_now(Mondoklar& app, ClassChange& change, Counter counter) {
    // Writes the count as it stands in app.counters, so the caller has to change it there first.
    write_counter(change.counters, counter, app.counters[counter]);
}

// Nothing changed: the window goes and the status line stands again.
void keep_student(ClassView& view) {
    view.app.machine.windows.close();
    blank(view.app, kStatusRow, 2, kFrameColumns, view.app.attr(ColourGroup::Command));
    view.draw_status_line();
}

// The student gave back the place in its project, one fewer there.
void release_place(Mondoklar& app, ClassChange& change, int project) {
    RecordFile projects = app.guard([&] { return project_file(change.change); });
    ProjectRecord record = ProjectRecord::parse(app.guard([&] { return projects.read(project); }));
    // Stops at 0, so a project already recorded as empty does not get a negative count.
    record.set_allocated_count(std::max(0, record.allocated_count() - 1));
    projects.write(project, record.bytes());
    --app.counters.allocated;
    write_counter_now(app, change, Counter::Allocated);
}

// The cursor counts from 1, the vector from 0. The page limits are left as they were, for
// finish_removal to adjust.
void remove_line(ClassView& view) {
    view.lines.erase(view.lines.begin() + (view.cursor - 1));
}

}  // namespace

// Asks first, then gathers the student file, the number file, the counters and the project into
// one change that is committed at the end. The list line goes after the commit; the window stays
// open for finish_removal.
bool delete_student(ClassView& view) {
    Mondoklar& app = view.app;
    open_change_window(app, 41, "S C H Ü L E R   L Ö S C H E N"_cp, "Der Schüler hat die Schule verlassen,"_cp,
                       "leitet ein Projekt oder ..."_cp);
    long record = view.record_of(view.cursor);
    // Read before anything is written: the place is overwritten below, while the wishes, the
    // project and the name of the deleted student are still needed afterwards.
    StudentRecord student = read_student(app, record);

    blank(app, kStatusRow, 2, kFrameColumns, app.attr(ColourGroup::Command));
    Text question = "Wollen Sie »"_cp + trim_right(student.first_name) + " "_cp + trim_right(student.surname) +
                    "« wirklich löschen j/n?"_cp;
    // Long names would overwrite the frame: the question keeps inside it.
    int column = std::max(2, rounded_centre_column(80, static_cast<int>(question.size())));
    app.machine.screen.put(kStatusRow, column, question.substr(0, kFrameColumns), app.heading_attr());
    if (key_letter(app.machine.wait_key()) != 'J') {
        keep_student(view);
        return false;
    }

    // The last student in use takes the place of the deleted one.
    ClassChange change = open_change(app);
    // Keeps places 1 to the count without a gap. With 200 students and record 50 deleted, record
    // 200 is copied to 50 and the count falls to 199. If the deleted student is the last one,
    // nothing is copied.
    long last = app.counters.students;
    if (last != record) {
        std::string moved = app.guard([&] { return change.students.read(last); });
        // If the moved student belongs to the class on the screen, its list line still names the
        // old place and must be pointed to the new one, or a later change would go to the wrong
        // record.
        if (StudentRecord::parse(moved).class_field == view.selected) {
            for (int i = 1; i <= view.count(); ++i)
                if (view.record_of(i) == last) view.set_record(i, record);
        }
        change.students.write(record, moved);
    }
    // The school's number follows its student; the last place keeps none, so
    // that no student added later takes it.
    if (std::optional<RecordFile> numbers = app.guard([&] { return student_number_file(change.change); })) {
        if (last != record) numbers->write(record, app.guard([&] { return numbers->read(last); }));
        numbers->write(last, std::string(data_file::kStudentNumberLength, ' '));
    }
    --app.counters.students;
    write_counter_now(app, change, Counter::Students);
    // This counter counts students with wishes, not single wishes, so it falls by one at most.
    if (student.has_wishes()) {
        --app.counters.wishes;
        write_counter_now(app, change, Counter::Wishes);
    }
    // A number of 0 or above the project count names no project, so there is no place to give
    // back.
    int project = student.allocated_project();
    if (project > 0 && project <= app.counters.projects) release_place(app, change, project);
    commit_change(app, change, "Schüler gelöscht: "_cp + student.named());
    remove_line(view);
    return true;
}

// The student keeps its record and the counters stay as they are; only the class field changes.
// The line leaves the list because it no longer belongs to the selected class.
bool change_class(ClassView& view) {
    Mondoklar& app = view.app;
    open_change_window(app, 42, "K L A S S E N W E C H S E L"_cp, "Der Schüler ist nicht versetzt worden,"_cp,
                       "hat eine Klasse übersprungen oder ..."_cp);
    blank(app, kStatusRow, 2, kFrameColumns, app.attr(ColourGroup::Command));
    Text label = ask_class_label_on_status_line(app, "Richtige Klassen-/Kursbezeichnung: "_cp, 20, 55);
    // Compares the stored form of the label, so retyping the present class counts as no change and
    // nothing is written.
    if (StudentRecord::class_field_of(label) == view.selected) {
        keep_student(view);
        return false;
    }
    long record = view.record_of(view.cursor);
    StudentRecord student = read_student(app, record);
    student.set_class_label(label);
    ClassChange change = open_change(app);
    change.students.write(record, student.bytes());
    commit_change(app, change, "Klasse geändert: "_cp + student.named());
    remove_line(view);
    return true;
}

// Must follow each true result of delete_student or change_class, because it brings top, bottom
// and cursor back into the shortened list and closes the window they left open.
bool finish_removal(ClassView& view) {
    Mondoklar& app = view.app;
    int row = kFirstListRow + view.cursor - view.top;
    // The ends of the bar lie outside what draw_page writes, so they are wiped by hand, and before
    // top and cursor change, while the row can still be worked out.
    blank(app, row, 2, 4, app.attr(ColourGroup::Work));
    blank(app, row, 74, 6, app.attr(ColourGroup::Work));
    view.previous = 0;
    // Only a page that reached the end of the list moves. With 20 lines on page 7 to 20 and the
    // cursor on 20, a removal gives page 6 to 19 and cursor 19. On page 1 to 14 the limits stay
    // and the next line moves up.
    if (view.count() < view.bottom) {
        view.top = std::max(1, view.top - 1);
        --view.bottom;
    }
    view.cursor = std::min(view.cursor, view.bottom);
    app.machine.windows.close();
    if (view.count() == 0) return false;
    view.draw_page();
    view.draw_bar();
    blank(app, kStatusRow, 2, kFrameColumns, app.attr(ColourGroup::Command));
    view.draw_status_line();
    return true;
}

void correct_names(ClassView& view) {
    Mondoklar& app = view.app;
    WindowStack& windows = app.machine.windows;
    windows.open(9, 26, 7, 29, colour_attribute(15, 1), Frame::Double);
    windows.print_centred(2, "S C H R E I B F E H L E R"_cp);
    windows.print_centred(4, "K O R R I G I E R E N"_cp);
    long record = view.record_of(view.cursor);
    // The whole record is read and written back with two fields replaced, so class, wishes and
    // project are kept.
    StudentRecord student = read_student(app, record);

    blank(app, kStatusRow, 2, kFrameColumns, app.attr(ColourGroup::Command));
    print_command(app, kStatusRow, 3, "Nachname:"_cp);
    print_command(app, kStatusRow, 50, "Vorname:"_cp);
    ColourPair input = app.colours[ColourGroup::Input];
    Text surname = simple_edit(app.machine, trim_right(student.surname),
                               {.row = kStatusRow, .column = 15, .width = 30, .colours = input});
    // Repaints the finished surname in heading colours over the full field width, so the input
    // colours move on to the first name.
    app.machine.screen.put(kStatusRow, 15, pad_right(surname, 30), app.heading_attr());
    Text first_name = simple_edit(app.machine, trim_right(student.first_name),
                                  {.row = kStatusRow, .column = 59, .width = 15, .colours = input});
    app.machine.screen.put(kStatusRow, 59, pad_right(first_name, 15), app.attr(ColourGroup::Input));

    student.set_surname(surname);
    student.set_first_name(first_name);
    // Opened after both names are typed, so no change is pending while the program waits for keys.
    ClassChange change = open_change(app);
    change.students.write(record, student.bytes());
    commit_change(app, change, "Name berichtigt: "_cp + student.named());

    // 30 for the surname, 2 for the comma and space and 15 for the first name make 47. Wishes and
    // record number keep their columns.
    view.line(view.cursor).replace(0, 47, pad_right(surname + ", "_cp + first_name, 47));
    // The new name may belong elsewhere in the list. The cursor keeps its line number, not its
    // student, so the bar stays on the same row.
    sort_list(view.lines);
    view.previous = 0;
    windows.close();
    view.draw_page();
    view.draw_bar();
    blank(app, kStatusRow, 2, kFrameColumns, app.attr(ColourGroup::Command));
    view.draw_status_line();
}
