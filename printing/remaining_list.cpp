/*
 * Prints the students whose record numbers the caller hands over, with their three wishes. The
 * paper question comes first, because the printer job is created with its answer. Each entry is
 * read from the student file only when its line is due, and PagedList gets the column heading as a
 * function to repeat it.
 */
#include "printing/remaining_list.h"

#include "data/number_field.h"
#include "data/student_record.h"
#include "printer/paged_list.h"
#include "printing/printing_frame.h"
#include "shell/data_steps.h"

namespace {

void remaining_heading(PrintedList& list) {
    list.line("   Nr. Name des Schülers"_cp + blanks(25) + "Klasse/Kurs     EW   ZW   DW"_cp);
    list.line(blanks(3) + Text(75, '_'));
    list.empty_lines(1);
}

Text remaining_line(int running, const StudentRecord& student) {
    // The blanks after the first name make up for the length of the surname, so the class starts
    // in the same column: "Meier" has 5 letters and gets 30 - 5 = 25 blanks.
    Text surname = trim_right(student.surname);
    return blanks(2) + number_field(running, 4) + " "_cp + surname + ", "_cp + student.first_name +
           blanks(30 - static_cast<int>(surname.size())) + student.class_field + blanks(4) +
           number_field(student.wish(1), 3) + blanks(2) + number_field(student.wish(2), 3) + blanks(2) +
           number_field(student.wish(3), 3);
}

}  // namespace

void print_remaining_list(Selvatrix& app, const RecordView& students, const std::vector<long>& numbers) {
    Paper paper = ask_paper(app);
    PrintedList list(app, Place::PrintRemainingList, paper, "Noch zu verteilende Schüler"_cp);
    list.header();
    list.empty_lines(2);
    list.line(escp::kBoldOn + blanks(21) + "Liste der noch zu verteilenden Schüler"_cp);
    list.line(escp::kBoldOff);
    list.empty_lines(2);
    remaining_heading(list);
    // The first page holds fewer entries: the list's title stands above them.
    PagedList pages(list, {.lines_before_number = 1}, [&] { remaining_heading(list); });
    const int count = static_cast<int>(numbers.size());
    for (int entry = 1; entry <= count; ++entry) {
        // The printed number is the place in this list, not the record number: with numbers = {4,
        // 9}, student 9 prints as 2.
        list.line(remaining_line(entry, read_student(app, students, numbers[static_cast<std::size_t>(entry - 1)])));
        pages.entry_done(entry < count);
    }
    list.form_feed();
}
