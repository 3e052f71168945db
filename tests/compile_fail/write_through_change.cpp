// Must compile: the same writes through a change, the counterpart of the
// files beside it that must not.
#include "data/data_files.h"

void write_in_a_change(Drives& drives, const FolderLock& folder) {
    DataChange change = open_data_change(drives, folder, "A:\\DATEN\\"_cp);
    change.records("ZAHLEN.SRT"_cp, 4).write(1, "   1");
    drives.view_records("A:\\DATEN\\ZAHLEN.SRT"_cp, 4).read(1);
    change.commit({.name = "Zahlen sortiert"_cp, .program = "SELVA-TRIX", .at = {}});
}
