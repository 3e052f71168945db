#pragma once
// All or nothing for the data files: the writes go into one change of the
// data directory, committed as a whole. A failure at any point leaves every
// file as it was.
#include "data/data_files.h"
#include "files/data_change.h"
#include "files/drives.h"
#include "tool/school/refusal.h"
#include "tool/school/school.h"

// The failure of a change that wrote nothing.
std::string nothing_written_text(const DosError& error);

// `writes` gets the change of the school's data directory to take its files
// from; the step goes into the directory's history under its name.
template <class Writes>
void write_in_one_change(Drives& drives, const School& school, const history::Step& step, Writes&& writes) {
    try {
        DataChange change = open_data_change(drives, school.lock, school.profile.data_path);
        writes(change);
        change.commit(step);
    } catch (const DosError& error) {
        throw Refusal(nothing_written_text(error));
    } catch (const FolderReplaced& replaced) {
        throw Refusal(replaced.what());
    }
}
