/*
 * Keeps each counter in a record of its own, with the enum value as record number, so one can be
 * rewritten without the others.
 */
#include "data/counters.h"

#include "data/number_field.h"

int& Counters::operator[](Counter counter) {
    switch (counter) {
        case Counter::Projects:
            return projects;
        case Counter::Students:
            return students;
        case Counter::Wishes:
            return wishes;
        case Counter::Allocated:
            break;
    }
    return allocated;
}

int Counters::operator[](Counter counter) const {
    // Shares the switch above; the object is only read through the cast, and the result leaves as
    // a copy.
    return const_cast<Counters&>(*this)[counter];
}

int read_counter(const RecordView& file, Counter counter) {
    long value = field_value(file.read(static_cast<long>(counter)));
    return value < 0 ? 0 : static_cast<int>(value);
}

void write_counter(RecordFile& file, Counter counter, int value) {
    // Four characters hold at most 9999; longer numbers are cut.
    file.write(static_cast<long>(counter), number_field(value, kCounterRecordLength));
}

Counters read_counters(const RecordView& file) {
    Counters counters;
    for (Counter counter : kEveryCounter) counters[counter] = read_counter(file, counter);
    return counters;
}
