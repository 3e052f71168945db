#include "files/data_change.h"

#include <stdexcept>

#include "files/drives.h"
#include "files/journal.h"

namespace fs = std::filesystem;

namespace {

fs::path folder_of(Drives& drives, const Text& data_path) {
    Drives::Resolved folder = drives.resolve(data_path);
    if (!folder.is_directory) throw DosError(dos::kPathNotFound, "no folder: " + data_path.bytes());
    return folder.host;
}

// The ranges of `to` that differ from `from`, in steps of one record, with
// neighbouring records joined into one write.
std::vector<journal::Range> changed_ranges(const std::string& from, const std::string& to, std::size_t step) {
    std::vector<journal::Range> ranges;
    for (std::size_t at = 0; at < to.size(); at += step) {
        std::size_t length = std::min(step, to.size() - at);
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
    return {name, false, to.size(), changed_ranges(from, to, step)};
}

}  // namespace

void recover_data_directory(Drives& drives, const Text& data_path) {
    disk::Folder folder(folder_of(drives, data_path).string(), data_path.bytes());
    journal::recover(drives.faults(), folder, data_path);
}

DataChange::DataChange(Drives& drives, const Text& data_path)
    : drives_(drives),
      dos_folder_(data_path),
      folder_(folder_of(drives, data_path).string(), data_path.bytes()),
      id_(folder_.id()) {
    if (drives_.changes().open) throw std::logic_error("a change is open already");
    journal::recover(drives_.faults(), folder_, dos_folder_);
    drives_.changes().open = this;
}

DataChange::~DataChange() {
    drives_.changes().open = nullptr;
}

DataChange::File& DataChange::file(const std::string& name, const Text& dos_path) {
    auto found = files_.find(name);
    if (found != files_.end()) return found->second;
    File loaded;
    loaded.dos_path = dos_path;
    loaded.existed = disk::read_file(folder_, name, loaded.committed, dos_path.bytes());
    loaded.exists = loaded.existed;
    loaded.image = loaded.committed;
    return files_.emplace(name, std::move(loaded)).first->second;
}

void DataChange::create(const std::string& name, const Text& dos_path) {
    file(name, dos_path).exists = true;
}

std::string DataChange::read(const std::string& name, const Text& dos_path, std::size_t offset, std::size_t length) {
    const std::string& image = file(name, dos_path).image;
    std::string bytes(length, '\0');
    if (offset < image.size()) image.copy(bytes.data(), std::min(length, image.size() - offset), offset);
    return bytes;
}

void DataChange::write(const std::string& name, const Text& dos_path, std::size_t offset, std::string_view bytes,
                       std::size_t record_length) {
    File& target = file(name, dos_path);
    target.exists = true;
    target.record_length = record_length;
    if (target.image.size() < offset + bytes.size()) target.image.resize(offset + bytes.size(), '\0');
    target.image.replace(offset, bytes.size(), bytes);
}

std::string DataChange::whole(const std::string& name, const Text& dos_path) {
    File& source = file(name, dos_path);
    if (!source.exists) throw DosError(dos::kFileNotFound, "file not found: " + dos_path.bytes());
    return source.image;
}

void DataChange::replace(const std::string& name, const Text& dos_path, std::string_view bytes) {
    File& target = file(name, dos_path);
    target.exists = true;
    target.image = bytes;
}

void DataChange::remove(const std::string& name, const Text& dos_path) {
    File& target = file(name, dos_path);
    if (!target.exists) throw DosError(dos::kFileNotFound, "file not found: " + dos_path.bytes());
    target.exists = false;
    target.image.clear();
}

void DataChange::write_journal(const std::string& bytes) {
    FaultSwitch& faults = drives_.faults();
    std::string name(journal::kFileName);
    std::string what = dos_folder_.bytes() + name;
    try {
        faults.check(FileOp::Write, what);
        disk::File out(disk::open_for_writing(folder_, name, true, what));
        disk::write_at(faults, out.fd(), bytes, 0, what);
        disk::flush(faults, out.fd(), what);
        disk::flush(faults, folder_.fd(), dos_folder_.bytes());
    } catch (const DosError&) {
        // Half a journal is never applied; it goes so that nothing is left.
        try {
            disk::remove(faults, folder_, name, what);
        } catch (const DosError&) {
        }
        throw;
    }
}

void DataChange::commit() {
    std::vector<journal::FileChange> forward, backward;
    for (const auto& [name, f] : files_) {
        if (f.exists == f.existed && f.image == f.committed) continue;
        forward.push_back(
            file_change(name, f.existed ? f.committed : std::string(), f.exists, f.image, f.record_length));
        backward.push_back(file_change(name, f.image, f.existed, f.committed, f.record_length));
    }
    if (forward.empty()) return;

    FaultSwitch& faults = drives_.faults();
    std::string name(journal::kFileName);
    std::string what = dos_folder_.bytes() + name;
    write_journal(journal::encode(forward));
    try {
        journal::apply(faults, folder_, dos_folder_, forward);
    } catch (const DosError&) {
        // Put back what reached the files, so that giving the change up
        // leaves the folder as it was; failing that, the journal stays and
        // the next opening completes the change.
        try {
            journal::apply(faults, folder_, dos_folder_, backward);
            disk::remove(faults, folder_, name, what);
            disk::flush(faults, folder_.fd(), dos_folder_.bytes());
        } catch (const DosError&) {
        }
        throw;
    }
    disk::remove(faults, folder_, name, what);
    disk::flush(faults, folder_.fd(), dos_folder_.bytes());
    for (auto& [file_name, f] : files_) {
        f.existed = f.exists;
        f.committed = f.image;
    }
}
