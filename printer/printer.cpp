#include "printer/printer.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

#include "files/open_folder.h"

namespace fs = std::filesystem;

Printer::Printer(fs::path root, Clock& clock, FaultSwitch& faults)
    : root_(std::move(root)), clock_(clock), faults_(faults) {}

Printer::~Printer() {
    close_job_file();
}

namespace {

// The list's name as a part of a file name: UTF-8 (where every byte is a
// glyph, NUL a blank), blanks at either end and dots at its end left out,
// runs of blanks as one, and what a file name cannot hold here or on a
// school's Windows share as "_".
std::string file_name_part(const Text& name) {
    std::string part;
    for (char ch : cp437::to_utf8(name)) {
        if (ch == ' ' && (part.empty() || part.back() == ' ')) continue;
        part += std::strchr("/\\:*?\"<>|", ch) != nullptr ? '_' : ch;
    }
    while (!part.empty() && (part.back() == ' ' || part.back() == '.')) part.pop_back();
    return part;
}

constexpr std::string_view kJobExtension = ".PRN";

// A counter is taken by a job file that has it, whatever list it is named after.
bool counter_taken(const std::vector<std::string>& names, const std::string& stem) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& name) {
        std::string_view view = name;
        return view.size() >= stem.size() + kJobExtension.size() && view.substr(0, stem.size()) == stem &&
               (view[stem.size()] == ' ' || view[stem.size()] == '.') && view.ends_with(kJobExtension);
    });
}

}  // namespace

fs::path print_whole_job(Printer& printer, const Text& job) {
    try {
        for (std::size_t at = 0; at < job.size();) {
            std::size_t end = job.find('\n', at);
            end = end == Text::npos ? job.size() : end + 1;
            printer.write(job.substr(at, end - at));
            at = end;
        }
    } catch (...) {
        printer.end_job();
        throw;
    }
    return printer.end_job();
}

std::string job_name(const DateTime& t, int number) {
    char name[64];
    std::snprintf(name, sizeof name, "JOB-%04d%02d%02d-%02d%02d%02d-%03d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second, number);
    return name;
}

void Printer::open_job() {
    std::optional<OpenFolder> lpt1;
    std::vector<std::string> names;
    try {
        lpt1.emplace(folder());
        names = lpt1->names();
    } catch (const std::runtime_error&) {
        throw DosError(dos::kDeviceFault, "printer switched off");
    }
    DateTime t = clock_.now();
    std::string list_name = file_name_part(next_name_);
    for (int number = 1; number < 1000 && job_fd_ < 0; ++number) {
        const std::string stem = job_name(t, number);
        if (counter_taken(names, stem)) continue;
        std::string name = stem + (list_name.empty() ? "" : " " + list_name) + std::string(kJobExtension);
        // A name taken meanwhile, also by a link that leads nowhere, goes on to the next number.
        job_fd_ = lpt1->create_new(name);
        if (job_fd_ >= 0)
            current_ = {folder() / name, width_};
        else if (errno != EEXIST)
            break;
    }
    if (job_fd_ < 0) throw DosError(dos::kDeviceFault, "printer job cannot be opened");
}

void Printer::close_job_file() {
    if (job_fd_ >= 0) close(job_fd_);
    job_fd_ = -1;
    written_ = 0;
    failed_write_ = Text();
    failed_done_ = 0;
}

void Printer::write(const Text& bytes) {
    faults_.check(FileOp::Print, "LPT1:"_cp);
    std::error_code ec;
    if (!fs::is_directory(folder(), ec)) throw DosError(dos::kDeviceFault, "printer switched off");
    if (bytes.empty()) return;  // a job begins with its first byte
    // A job file deleted with its folder while the printer was off: the job
    // goes on in a new file, not into the lost one.
    if (job_open() && !fs::exists(fs::symlink_status(current_.file, ec))) close_job_file();
    if (!job_open()) open_job();

    std::size_t done = failed_write_ == bytes ? failed_done_ : 0;
    std::size_t end = bytes.size();
    std::optional<FaultSwitch::PartWay> cut = faults_.part_way(FileOp::Print, "LPT1:"_cp);
    if (cut) end = std::min(end, done + cut->bytes);
    done += disk::write_all(job_fd_, std::string_view(bytes).substr(done, end - done));
    written_ += done - (failed_write_ == bytes ? failed_done_ : 0);
    if (done < bytes.size()) {
        failed_write_ = bytes;
        failed_done_ = done;
        throw DosError(cut ? cut->error : dos::kDeviceFault, "printer write failed");
    }
    failed_write_ = Text();
    failed_done_ = 0;
}

void Printer::next_sheet() {
    if (!job_open() || written_ == 0) return;
    std::vector<std::size_t>& starts = current_.sheet_starts;
    if (starts.empty() || starts.back() != written_) starts.push_back(written_);
}

void Printer::set_width(int width) {
    width_ = width;
    if (job_open()) current_.line_width = std::max(current_.line_width, width);
}

fs::path Printer::end_job() {
    next_name_ = Text();
    if (!job_open()) return {};
    close_job_file();
    PrintedJob job = std::exchange(current_, {{}, 0});
    if (finish_) {
        try {
            finish_(job);
        } catch (const JobNotFinished& error) {
            unfinished_.push_back(job);
            failure_reason_ = error.what();
        } catch (const std::exception&) {
            unfinished_.push_back(job);
            failure_reason_.clear();
        }
    }
    return job.file;
}

void Printer::finish_unfinished() {
    while (!unfinished_.empty()) {
        try {
            finish_(unfinished_.front());
        } catch (const JobNotFinished& error) {
            failure_reason_ = error.what();
            throw DosError(dos::kDeviceFault, error.what());
        }
        unfinished_.erase(unfinished_.begin());
    }
}

std::vector<fs::path> Printer::jobs() const {
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder(), ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == kJobExtension) found.push_back(it->path());
    std::sort(found.begin(), found.end());
    return found;
}
