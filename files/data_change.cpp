/*
 * Collects the edits of one step on a data directory in memory and puts them on the disk together.
 * file() loads each file once into an entry with a committed copy and a working image, and the
 * edits change only the image. commit() compares the two, records in the history files how to go
 * back, and has commit_files() journal the forward differences, apply them and remove the journal.
 * Only then do the images become the new committed state. The folder's identity is checked when
 * the change is opened and again just before the journal is written.
 */
#include "files/data_change.h"

#include "files/drives.h"

namespace fs = std::filesystem;

namespace {

fs::path folder_of(Drives& drives, const Text& data_path) {
    Drives::Resolved folder = drives.resolve(data_path);
    if (!folder.is_directory) throw DosError(dos::kPathNotFound, "no folder: " + data_path.bytes());
    return folder.host;
}

// The held folder, as long as the path still leads to it.
disk::FolderId held_folder(Drives& drives, const FolderLock& folder, const Text& data_path) {
    // The path is resolved afresh, so a different folder put in its place under the same name is
    // noticed.
    disk::FolderId at_path = disk::folder_id(folder_of(drives, data_path).string());
    if (!folder.holds() || at_path != folder.id()) throw FolderReplaced(data_path);
    return at_path;
}

// The ranges of `to` that differ from `from`, in steps of one record, with
// neighbouring records joined into one write.
std::vector<journal::Range> changed_ranges(const std::string& from, const std::string& to, std::size_t step) {
    // With a step of 128 and two texts of 384 bytes that differ at bytes 130 and 300, the records
    // at 128 and 256 are changed and become one range at 128 with 256 bytes. The step must not be
    // 0, or the loop would not advance.
    std::vector<journal::Range> ranges;
    for (std::size_t at = 0; at < to.size(); at += step) {
        std::size_t length = std::min(step, to.size() - at);
        // The length test comes first: it makes a record reaching past the end of `from` count as
        // changed, and keeps compare() from throwing when `at` lies beyond that end.
        bool same = at + length <= from.size() && from.compare(at, length, to, at, length) == 0;
        if (same) continue;
        if (!ranges.empty() && ranges.back().offset + ranges.back().bytes.size() == at)
            ranges.back().bytes.append(to, at, length);
        else
            ranges.push_back({at, to.substr(at, length)});
    }
    return ranges;
}

journal::FileChange file_change(const std::string& name, const std::string& from, bool to_exists, const std::string& to,
                                std::size_t step) {
    if (!to_exists) return {name, true, 0, {}};
    // The new size travels along because a shorter `to` yields no range for the tail that is cut
    // off.
    return {name, false, to.size(), changed_ranges(from, to, step)};
}

std::uint64_t most_bytes(DataFileSet files, const Text& name) {
    for (const DataFileBound& file : files)
        if (upper_ascii(Text::from_bytes(file.name)) == upper_ascii(name)) return file.most_bytes;
    // A name outside the set is a mistake in the calling code and not a disk failure, so it is no
    // DosError.
    throw std::logic_error("no file of a data directory: " + name.bytes());
}

bool is_history_file(const std::string& host) {
    Text name = upper_ascii(Text::from_bytes(host));
    return name.bytes() == history::kIndexName || name.bytes() == history::kEntriesName;
}

}  // namespace

FolderReplaced::FolderReplaced(const Text& data_path_in)
    : std::runtime_error("Der Ordner " + cp437::to_utf8(data_path_in) +
                         " wurde ersetzt oder verschoben, während dieses Programm darin arbeitete; es schreibt "
                         "nichts hinein. Bitte das Programm beenden und neu starten."),
      data_path(data_path_in) {}

journal::Recovery recover_data_directory(Drives& drives, const FolderLock& folder, const Text& data_path,
                                         DataFileSet files) {
    // Called for its exceptions alone: recovery must not start when the path leads elsewhere.
    held_folder(drives, folder, data_path);
    OpenFolder opened = OpenFolder::same_as(folder.fd(), cp437::to_utf8(data_path));
    return journal::recover(drives.faults(), opened, data_path, files);
}

// The members are initialised in the order the class declares them, and recovery_ has to stay
// last: it needs folder_, dos_folder_ and set_, and must not run before held_ has passed its
// check.
DataChange::DataChange(Drives& drives, const FolderLock& folder, const Text& data_path, DataFileSet files)
    : drives_(drives),
      dos_folder_(data_path),
      set_(files),
      held_(held_folder(drives, folder, data_path)),
      folder_(OpenFolder::same_as(folder.fd(), cp437::to_utf8(data_path))),
      recovery_(journal::recover(drives_.faults(), folder_, dos_folder_, set_)) {}

void DataChange::check_held() const {
    if (disk::folder_id(folder_of(drives_, dos_folder_).string()) != held_) throw FolderReplaced(dos_folder_);
}

DataChange::File& DataChange::file(const Text& name, bool create) {
    // The upper-case key gives "kunden.dat" and "KUNDEN.DAT" one entry, so edits under either
    // spelling meet in the same image. The map keeps references to its entries valid while others
    // are added, which commit() relies on when it holds two of them.
    Text key = upper_ascii(name);
    auto found = files_.find(key);
    if (found != files_.end()) return found->second;
    // Joined without a separator, so the data path has to bring its own trailing one.
    Text dos_path = dos_folder_ + name;
    drives_.faults().check(FileOp::Open, dos_path);
    File loaded;
    loaded.host = disk::host_name(folder_, name);
    loaded.dos_path = dos_path;
    // Asked before the open below, which creates a missing file and would hide that it was not
    // there.
    bool there = folder_.holds(loaded.host);
    loaded.made = create && !there;
    if (create || there) {
        disk::File opened(disk::open_for_writing(folder_, loaded.host, false, dos_path.bytes()));
        // A file just created is found by this read and so counts as existed; `made` alone
        // remembers that it is new.
        loaded.existed =
            disk::read_file(folder_, loaded.host, loaded.committed, dos_path.bytes(), most_bytes(set_, name));
    }
    loaded.image = {.exists = loaded.existed, .bytes = loaded.committed};
    return files_.emplace(key, std::move(loaded)).first->second;
}

RecordFile DataChange::records(const Text& name, int record_length) {
    File& opened = file(name, true);
    // The record length is kept with the image because commit later uses it as the step for
    // finding changed ranges.
    opened.image.record_length = static_cast<std::size_t>(record_length);
    return RecordFile(opened.image, opened.dos_path, record_length, &drives_.faults());
}

std::string DataChange::whole(const Text& name) {
    File& source = file(name, false);
    if (!source.image.exists) throw DosError(dos::kFileNotFound, "file not found: " + source.dos_path.bytes());
    return source.image.bytes;
}

bool DataChange::holds(const Text& name) {
    return file(name, false).image.exists;
}

void DataChange::replace(const Text& name, std::string_view bytes) {
    // Without create, a file that is missing gets its entry in memory and appears on the disk only
    // with the commit.
    File& target = file(name, false);
    target.image.exists = true;
    target.image.bytes = bytes;
}

void DataChange::remove(const Text& name) {
    File& target = file(name, false);
    drives_.faults().check(FileOp::Delete, target.dos_path);
    if (!target.image.exists) throw DosError(dos::kFileNotFound, "file not found: " + target.dos_path.bytes());
    target.image.exists = false;
    // An absent file has empty bytes in both image and committed copy, so a file added and removed
    // again within one step compares as unchanged.
    target.image.bytes.clear();
}

void DataChange::write_journal(const std::string& bytes) {
    FaultSwitch& faults = drives_.faults();
    std::string name(journal::kFileName);
    std::string what = dos_folder_.bytes() + name;
    try {
        faults.check(FileOp::Write, what);
        disk::File out(disk::open_for_writing(folder_, name, true, what));
        // The order matters: first the journal's bytes are flushed, then the folder that holds its
        // name, and both are done before commit_files() touches a data file.
        disk::write_at(faults, out.fd(), bytes, 0, what);
        disk::flush(faults, out.fd(), what);
        disk::flush(faults, folder_.fd(), dos_folder_.bytes());
    } catch (const DosError&) {
        // Half a journal is never applied; it goes so that nothing is left.
        try {
            disk::remove(faults, folder_, name, what);
        } catch (const DosError&) {
        }
        // The first error is passed on, even when removing the half-written journal failed as
        // well.
        throw;
    }
}

std::vector<history::FileStep> DataChange::steps_since_commit() const {
    std::vector<history::FileStep> steps;
    for (const auto& [key, f] : files_) {
        // The history's own files are left out, or each entry would have to describe itself.
        if (is_history_file(f.host)) continue;
        // A made file is listed even when it is still empty, since its creation is itself a change
        // to go back on.
        if (!f.made && f.image.exists == f.existed && f.image.bytes == f.committed) continue;
        steps.push_back(history::file_step(
            file_change(f.host, f.image.bytes, f.existed && !f.made, f.committed, f.image.record_length),
            f.image.exists, f.image.bytes));
    }
    return steps;
}

void DataChange::commit(const history::Step& step) {
    std::vector<history::FileStep> steps = steps_since_commit();
    if (steps.empty()) return;
    File& index = file(Text::from_bytes(history::kIndexName), false);
    File& entries = file(Text::from_bytes(history::kEntriesName), false);
    try {
        // The entry is added to the images of the history files, so commit_files() picks it up
        // like any other edit and one journal covers both.
        history::add_step(index.image.bytes, entries.image.bytes, step, steps);
        index.image.exists = entries.image.exists = true;
        commit_files();
    } catch (...) {
        // A commit that fails keeps the writes, not the history entry it
        // added: only commits change the history's files.
        for (File* history_file : {&index, &entries})
            history_file->image = {.exists = history_file->existed,
                                   .bytes = history_file->committed,
                                   .record_length = history_file->image.record_length};
        throw;
    }
}

void DataChange::commit_files() {
    std::vector<journal::FileChange> forward;
    std::vector<File*> changed;
    for (auto& [key, f] : files_) {
        if (f.image.exists == f.existed && f.image.bytes == f.committed) continue;
        // An lvalue for both arms of the conditional below, which saves copying the committed
        // bytes.
        static const std::string nothing;
        forward.push_back(file_change(f.host, f.existed ? f.committed : nothing, f.image.exists, f.image.bytes,
                                      f.image.record_length));
        changed.push_back(&f);
    }
    if (forward.empty()) return;

    // The last check before anything is written: a folder moved away during the step gets neither
    // journal nor data.
    check_held();
    FaultSwitch& faults = drives_.faults();
    std::string name(journal::kFileName);
    std::string what = dos_folder_.bytes() + name;
    write_journal(journal::encode(forward));
    try {
        journal::apply(faults, folder_, dos_folder_, forward);
    } catch (const journal::PartWay&) {
        // The journal stays: the next opening completes the change.
        throw;
    } catch (const DosError&) {
        // The files are as they were: giving the change up leaves nothing.
        try {
            disk::remove(faults, folder_, name, what);
            disk::flush(faults, folder_.fd(), dos_folder_.bytes());
        } catch (const DosError&) {
        }
        throw;
    }
    disk::remove(faults, folder_, name, what);
    disk::flush(faults, folder_.fd(), dos_folder_.bytes());
    // Reached only after the journal is gone. A failure before this point leaves the differences
    // between image and committed copy in place, so the next commit finds them again.
    for (File* f : changed) {
        f->existed = f->image.exists;
        f->committed = f->image.bytes;
    }
    // All entries and not just the changed ones: a made file that stayed empty is not in
    // `changed`, yet its creation is now part of the history.
    for (auto& [key, f] : files_) f.made = false;
}
