#pragma once
// The four counters of ANZAHL.DAT, one 4-byte record each.
#include <string>

#include "files/record_file.h"

enum class Counter { Projects = 1, Students = 2, Wishes = 3, Allocated = 4 };

struct Counters {
    int projects = 0;
    int students = 0;
    int wishes = 0;
    int allocated = 0;

    int& operator[](Counter counter);
    int operator[](Counter counter) const;
};

inline constexpr int kCounterRecordLength = 4;

// Reads record n of ANZAHL.DAT as a counter; missing records read as 0, and
// so does a value below 0, since counters size tables and bound loops.
int read_counter(const RecordView& file, Counter counter);
// Records 1 to 4 of ANZAHL.DAT.
Counters read_counters(const RecordView& file);
// The four counters in the order of their records.
inline constexpr Counter kEveryCounter[] = {Counter::Projects, Counter::Students, Counter::Wishes, Counter::Allocated};
// Writes one counter, right-aligned in 4 characters, into its own record.
void write_counter(RecordFile& file, Counter counter, int value);
