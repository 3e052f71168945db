// Must not compile: a record file that writes is made by a change alone.
#include "files/record_file.h"

RecordFile made_outside_a_change(FileImage& image) {
    return RecordFile(image, "A:\\DATEN\\ZAHLEN.SRT"_cp, 4, nullptr);
}
