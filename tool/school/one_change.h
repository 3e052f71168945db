#pragma once
// All or nothing for the data files: the writes go into one change of the
// data directory, committed as a whole. A failure at any point leaves every
// file as it was.
#include "files/data_change.h"
#include "files/drives.h"
#include "tool/school/refusal.h"
#include "tool/school/school.h"

// The failure of a change that wrote nothing.
std::string nothing_written_text(const DosError& error);

template <class Writes>
void write_in_one_change(Drives& drives, const Text& data_path, Writes&& writes) {
    try {
        DataChange change(drives, data_path);
        writes();
        change.commit();
    } catch (const DosError& error) {
        throw Refusal(nothing_written_text(error));
    }
}
