/*
 * Stores three of the program's counters in the counter file, one after another.
 */
#include "students/student_counters.h"

#include "shell/data_steps.h"

void write_student_counters(Selvatrix& app, RecordFile& counter_file) {
    for (Counter counter : {Counter::Students, Counter::Wishes, Counter::Allocated})
        write_counter(app, counter_file, counter);
}
