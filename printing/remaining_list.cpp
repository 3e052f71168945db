#include "printing/remaining_list.h"

#include "data/number_field.h"
#include "data/student_record.h"
#include "printing/printing_frame.h"
#include "shell/data_steps.h"

namespace {

// The first page holds fewer entries: the list's title stands above them.
constexpr int kFirstPageEntries = 50, kPageEntries = 52;

void column_heading(PrintedList& list) {
    list.line("   Nr. Name des Schülers"_cp + blanks(25) + "Klasse/Kurs     EW   ZW   DW"_cp);
    list.line(blanks(3) + Text(75, '_'));
    list.empty_lines(1);
}

Text entry_line(int running, const StudentRecord& student) {
    Text surname = trim_right(student.surname);
    return blanks(2) + number_field(running, 4) + " "_cp + surname + ", "_cp + student.first_name +
           blanks(30 - static_cast<int>(surname.size())) + student.class_field + blanks(4) +
           number_field(student.wish(1), 3) + blanks(2) + number_field(student.wish(2), 3) + blanks(2) +
           number_field(student.wish(3), 3);
}

void next_page(Selvatrix& app, PrintedList& list, int page) {
    list.form_feed();
    if (list.single_sheets()) next_sheet_prompt(app);
    list.empty_lines(1);
    list.page_number(page);
    list.empty_lines(2);
    column_heading(list);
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
    column_heading(list);
    const int count = static_cast<int>(numbers.size());
    int page = 1;
    for (int entry = 1; entry <= count; ++entry) {
        list.line(entry_line(entry, read_student(app, students, numbers[static_cast<std::size_t>(entry - 1)])));
        if (entry < count && last_on_page(entry, kFirstPageEntries, kPageEntries)) next_page(app, list, ++page);
    }
    list.form_feed();
}
