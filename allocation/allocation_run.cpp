/*
 * Builds a new allocation inside a single DataChange, which reaches its one commit at the very
 * end. The old results are first cleared in the records, then maximums, processing order and
 * wishes are loaded, and the placing and exchanging work on AllocationTables in memory alone. Only
 * after that are the project and student files opened again and the result written back. The
 * shared app.counters.allocated starts at 0, rises with each placed student and is stored last.
 */
#include "allocation/allocation_run.h"

#include <algorithm>

#include "allocation/ladder.h"
#include "allocation/processing_order.h"
#include "data/number_field.h"
#include "shell/data_steps.h"
#include "shell/status_screen.h"
#include "text/cp437.h"
#include "ui/wait_window.h"

namespace {

RecordFile open_allocation_order(Selvatrix& app, DataChange& change) {
    return app.guard(Place::OpenAllocationOrder,
                     [&] { return change.records(data_file::kAllocationOrder, data_file::kOrderRecordLength); });
}

// Reads each record before writing it back, so that only the allocation changes and the other
// fields survive. The student pass matters for the end of the run: write_allocation touches placed
// students only, so whoever finds no place keeps the 0 set here, which the analysis and the manual
// distribution read as "no project".
void clear_allocations(Selvatrix& app, RecordFile& projects, RecordFile& students) {
    for (long p = 1; p <= app.counters.projects; ++p) {
        ProjectRecord project = ProjectRecord::parse(read_record(app, projects, p, Place::ClearProjectAllocation));
        project.allocated = ProjectRecord::no_allocated_count();
        projects.write(p, project.bytes());
    }
    for (long s = 1; s <= app.counters.students; ++s) {
        StudentRecord student = StudentRecord::parse(read_record(app, students, s, Place::ClearStudentAllocation));
        student.set_allocated_project(0);
        students.write(s, student.bytes());
    }
}

// Element 0 of the result belongs to project 1. AllocationTables puts its own row 0 in front, so
// the values must be appended in record order without gaps.
std::vector<TableEntry> read_maximums(Selvatrix& app, const RecordView& projects) {
    std::vector<TableEntry> maximums;
    for (long p = 1; p <= app.counters.projects; ++p) {
        ProjectRecord project = ProjectRecord::parse(read_record(app, projects, p, Place::ReadProjectMaximum));
        maximums.push_back(static_cast<TableEntry>(project.maximum()));
    }
    return maximums;
}

// The order is drawn, goes to the file and is released before the tables of
// the placing are made; the placing reads it back record by record.
void store_processing_order(Selvatrix& app, RecordFile& order_file) {
    // Declared outside the block because stage 4 still needs it after the window object of stage 3
    // is gone. The loop below reads it from index 1 to the student count, in step with the record
    // numbers.
    std::vector<TableEntry> order;
    {
        WaitWindow stage(app.machine, {"Stufe 3: Erzeugen eines Zufallsdatenfeldes..."_cp});
        order = processing_order(app.counters.students, app.machine.random);
    }
    WaitWindow stage(app.machine, {"Stufe 4: Abspeichern des Zufallsdatenfeldes..."_cp});
    for (long i = 1; i <= app.counters.students; ++i)
        order_file.write(i, number_field(order[i], data_file::kOrderRecordLength));
}

// set_wishes turns a number outside 0 to the project count into 0. With 20 projects, a wish of 25
// is stored as 0, and row 0 never has room.
void read_wishes(Selvatrix& app, const RecordView& students, AllocationTables& tables) {
    for (int s = 1; s <= app.counters.students; ++s) {
        StudentRecord student = StudentRecord::parse(read_record(app, students, s, Place::ReadStudentWishes));
        tables.set_wishes(s, student.wish(1), student.wish(2), student.wish(3));
    }
}

void place_students(Selvatrix& app, const RecordView& order_file, AllocationTables& tables) {
    for (long i = 1; i <= app.counters.students; ++i) {
        long student = numeric_value(read_record(app, order_file, i, Place::ReadAllocationOrder));
        // The result is the number of the rule that placed the student, or 0. One success adds
        // exactly one, even when others move: if B takes A's place in project 4 and A goes to his
        // second choice, A was counted earlier and only B is new.
        if (place_student(tables, static_cast<int>(student)) != 0) ++app.counters.allocated;
        show_counters(app);
        app.machine.show();
    }
}

// The allocated count of every project and the allocated project of every
// placed student; the others stay blank from the first stage.
void write_allocation(Selvatrix& app, DataChange& change, const AllocationTables& tables) {
    // Both files are opened again within the same change, since allocate closed its own handles
    // once the tables were filled.
    RecordFile projects = open_project_file(app, change);
    RecordFile students = open_student_file(app, change);
    for (int p = 1; p <= tables.project_count(); ++p) {
        ProjectRecord project = ProjectRecord::parse(read_record(app, projects, p, Place::ReadAllocatedCount));
        project.set_allocated_count(tables.placed_count[p]);
        projects.write(p, project.bytes());
        for (int place = 1; place <= tables.placed_count[p]; ++place) {
            // The tables hold record numbers, so the entry leads straight to the student's record.
            // It is read again here because the tables keep only the wishes, not the other fields
            // to be written back.
            int s = tables.member(p, place);
            StudentRecord student = StudentRecord::parse(read_record(app, students, s, Place::ReadAllocatedProject));
            student.set_allocated_project(p);
            students.write(s, student.bytes());
        }
    }
}

void write_allocated_counter(Selvatrix& app, DataChange& change) {
    RecordFile counter_file = open_counter_file(app, change);
    write_counter(app, counter_file, Counter::Allocated);
}

void allocate(Selvatrix& app, DataChange& change) {
    RecordFile order_file = open_allocation_order(app, change);
    RecordFile projects = open_project_file(app, change);
    RecordFile students = open_student_file(app, change);

    {
        WaitWindow stage(app.machine, {"Stufe 1: Initialisieren der Dateien..."_cp});
        clear_allocations(app, projects, students);
    }
    std::vector<TableEntry> maximums;
    {
        WaitWindow stage(app.machine, {"Stufe 2: Lesen der Projektdaten..."_cp});
        // From here on the maximums live in memory, so the project file can be closed until the
        // results are written.
        maximums = read_maximums(app, projects);
        projects.close();
    }

    store_processing_order(app, order_file);

    AllocationTables tables(maximums, std::max(app.counters.students, 0));

    {
        WaitWindow stage(app.machine, {"Stufe 5: Lesen der Schülerdaten..."_cp});
        read_wishes(app, students, tables);
        students.close();
    }
    {
        WaitWindow stage(app.machine, {"Stufe 6: Schüler verteilen..."_cp});
        place_students(app, order_file, tables);
    }
    {
        WaitWindow stage(app.machine, {"Stufe 7: Abgleichen überflüssiger Zweitwahlen..."_cp});
        // Both passes only swap members between occupied places, so the placed counts and the
        // counter stay right. If A sits in 5 by second choice and wants 7 first, while B sits in 7
        // by second choice and wants 5 first, both end in their first choice.
        exchange_second_choices(tables);
        exchange_third_choices(tables);
    }

    order_file.close();
    // Not wrapped in a block of its own, so this window object lasts until the function returns
    // and spans the writing, the counter and the commit.
    WaitWindow writing(app.machine,
                       {"Bitte warten Sie einen Moment...     "_cp, "... ich schreibe die Zuteilungsdaten."_cp});
    write_allocation(app, change, tables);
    // Keeps the stored counter within the student count, the same limit the manual placement
    // applies.
    app.counters.allocated = std::min(app.counters.allocated, app.counters.students);
    write_allocated_counter(app, change);
    commit_step(app, change, Place::CommitAllocation, "Neue Zuteilung"_cp);
}

}  // namespace

void run_allocation(Selvatrix& app) {
    show_screen_title(app, "ZUTEILUNG DURCHFÜHREN"_cp);
    // The whole run is one step: given up or cut off anywhere, the files
    // keep the allocation they had.
    DataChange change = open_change(app);
    // The zero has to be set before the two calls below, which take the value from app.counters.
    // place_students then counts up from it on the status line.
    app.counters.allocated = 0;
    show_counters(app);
    write_allocated_counter(app, change);
    allocate(app, change);
}
