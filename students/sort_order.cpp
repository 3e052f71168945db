/*
 * Turns the students into a list of record numbers in sorted order. write_sort_order does not
 * check the count itself, so a caller has to ask sort_limit_exceeded first. It reads one key per
 * student, sorts the numbers by key and writes them as 4-character fields, with a single commit at
 * the end.
 */
#include "students/sort_order.h"

#include "data/number_field.h"
#include "data/student_record.h"
#include "shell/data_steps.h"
#include "text/cp437.h"
#include "ui/message_box.h"
#include "ui/wait_window.h"

bool sort_limit_exceeded(Selvatrix& app) {
    // A count equal to the limit still passes.
    if (app.counters.students <= kSortLimit) return false;
    show_box(app.machine, {.top = 10,
                           .left = 9,
                           .rows = 7,
                           .columns = 63,
                           .colours = app.colours[ColourGroup::Error],
                           .title = " Problem "_cp,
                           .lines = {{1, "Die im aktuellen Datenpfad vorliegende Schülerdatei ist zu"_cp},
                                     {2, "umfangreich,  um mit dieser einfachen Sortierfunktion sor-"_cp},
                                     {3, "tiert zu werden.  Verwenden Sie das in der Kapazität nicht"_cp},
                                     {4, "beschränkte Sortiermodul  STSORT.EXE  auf der Originaldis-"_cp},
                                     {5, "kette von »SELVA-TRIX«."_cp, 2}},
                           .bottom_title = " Mit irgendeiner Taste zurück ins Schülerdaten-Menü. "_cp});
    return true;
}

void write_sort_order(Selvatrix& app, SortMode mode) {
    const int n = app.counters.students;
    std::vector<Text> keys;
    std::vector<int> index;
    DataChange change = open_change(app);
    RecordFile students = open_student_file(app, change);
    RecordFile order = app.guard(Place::OpenSortOrder,
                                 [&] { return change.records(data_file::kSortOrder, data_file::kOrderRecordLength); });
    {
        WaitWindow stage(app.machine, {"Stufe 1: Laden der Datensätze"_cp}, {.left = 25, .columns = 31});
        keys.reserve(static_cast<std::size_t>(n));
        index.reserve(static_cast<std::size_t>(n));
        // Keys and numbers are filled side by side, so index[i] names the student of keys[i] when
        // sorting begins; with no students both stay empty and no order record is written.
        for (int number = 1; number <= n; ++number) {
            index.push_back(number);
            StudentRecord student = StudentRecord::parse(read_record(app, students, number, Place::ReadSortKey));
            keys.push_back(sort_key(student, mode));
        }
    }
    {
        WaitWindow stage(app.machine, {"Stufe 2: Sortieren der Datensätze"_cp}, {.left = 23, .columns = 35});
        sort_index(keys, index);
    }
    {
        WaitWindow stage(app.machine, {"Stufe 3: Abspeichern der Sortierreihenfolge"_cp}, {.left = 18, .columns = 45});
        // Places and record numbers both start at 1, the vector at 0: if student 3 sorts first,
        // index[0] is 3 and record 1 of the order holds 3.
        for (int place = 1; place <= n; ++place)
            order.write(place, number_field(index[static_cast<std::size_t>(place - 1)], 4));
        commit_step(app, change, Place::CommitSortOrder, "Schüler sortiert"_cp);
    }
}
