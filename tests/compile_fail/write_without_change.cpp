// Must not compile: a record file read from the disk cannot be written; only
// a change hands out files that write.
#include "files/drives.h"

void write_outside_a_change(Drives& drives) {
    RecordView view = drives.view_records("A:\\DATEN\\ZAHLEN.SRT"_cp, 4);
    view.write(1, "   1");
}
