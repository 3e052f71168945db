/*
 * Sorts the students by the chosen mode and stores the order in the sort-order file, one record
 * for each place. The order is worked out first; all records are then written within a single
 * change under a named history step, and a one-sentence report follows on the stream.
 */
#include "tool/sort/sort_command.h"

#include "data/data_files.h"
#include "data/number_field.h"
#include "tool/school/counted.h"
#include "tool/school/one_change.h"

namespace {

const char* mode_name(SortMode mode) {
    switch (mode) {
        case SortMode::Class:
            return "Klasse/Kurs - Nachname - Vorname";
        case SortMode::FirstName:
            return "Vorname - Nachname - Klasse/Kurs";
        case SortMode::Name:
            break;
    }
    return "Nachname - Vorname - Klasse/Kurs";
}

}  // namespace

int run_sort(Drives& drives, const School& school, SortMode mode, bool german, DateTime at, std::ostream& out) {
    std::vector<int> order = sorted_students(school.students, mode, german);
    // Record by record as the program writes it: records beyond the count,
    // left from a larger school, stay.
    history::Step step{.name = "Schüler sortiert"_cp, .program = "selvatrix-tool", .at = at};
    write_in_one_change(drives, school, step, [&](DataChange& change) {
        RecordFile file = change.records(data_file::kSortOrder, data_file::kOrderRecordLength);
        // Places count from 0 and records from 1: order[0] goes into record 1. An empty school
        // writes no record.
        for (std::size_t place = 0; place < order.size(); ++place)
            file.write(static_cast<long>(place + 1), number_field(order[place], data_file::kOrderRecordLength));
    });
    // Reached only when the change has gone through; an exception from it leaves no report of
    // success.
    out << "Die Reihenfolge von " << students_counted_dative(static_cast<long>(order.size())) << " (" << mode_name(mode)
        << (german ? ", nach deutschem Wörterbuch" : "") << ") steht in " << cp437::to_utf8(data_file::kSortOrder)
        << ".\n";
    return 0;
}
