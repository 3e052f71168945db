/*
 * Gives the order in which students are printed, read from a file with one student number per
 * place. The stored order counts only if it names each student from 1 to the count exactly once;
 * otherwise the plain ascending order is used.
 */
#include "printing/print_order.h"

#include "data/data_files.h"
#include "shell/data_steps.h"
#include "text/cp437.h"

std::vector<int> print_order(Selvatrix& app) {
    const int count = app.counters.students;
    RecordView order_file = app.guard(Place::OpenPrintOrder, [&] {
        return app.machine.drives.view_records(app.file(data_file::kSortOrder), data_file::kOrderRecordLength);
    });
    std::vector<int> order;
    std::vector<bool> seen(static_cast<std::size_t>(count) + 1, false);
    bool valid = true;
    for (int place = 1; place <= count; ++place) {
        long student = numeric_value(read_record(app, order_file, place, Place::ReadPrintOrder));
        // A zero stands for the place's own number, so records 2, 0, 3 name student 2 twice and
        // are rejected as a whole.
        if (student == 0) student = place;
        if (student < 1 || student > count || seen[static_cast<std::size_t>(student)]) valid = false;
        if (!valid) break;
        seen[static_cast<std::size_t>(student)] = true;
        order.push_back(static_cast<int>(student));
    }
    if (valid) return order;
    order.clear();
    for (int student = 1; student <= count; ++student) order.push_back(student);
    return order;
}
