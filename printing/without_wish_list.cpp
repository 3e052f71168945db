/*
 * Reads each student by record number and prints a numbered line with the name and the class
 * label, then ends the page with a form feed.
 */
#include "printing/without_wish_list.h"

#include "data/number_field.h"
#include "data/student_record.h"
#include "printing/printing_frame.h"
#include "shell/data_steps.h"

void print_without_wish_list(Selvatrix& app, const RecordView& students, const std::vector<long>& numbers) {
    printer_prompt(app);
    PrintedList list(app, Place::PrintWithoutWishList, Paper::Continuous, "Ohne Wunsch zugeteilte Schüler"_cp);
    list.line(escp::kBoldOn + blanks(22) + "Ohne Wunsch zugeteilte Schüler(innen)"_cp);
    list.line(escp::kBoldOff);
    list.empty_lines(1);
    int running = 0;
    for (long number : numbers) {
        StudentRecord student = read_student(app, students, number);
        // The blanks cut here come back after the surname: "Anna" has 4 letters, so 14 blanks
        // follow, and first name and filler take 18 together.
        Text first_name = trim_right(student.first_name);
        // The class labels stand in one column.
        list.line(blanks(10) + number_field(++running, 4) + " "_cp + first_name + " "_cp + student.surname +
                  blanks(18 - static_cast<int>(first_name.size())) + student.class_field);
    }
    list.form_feed();
}
