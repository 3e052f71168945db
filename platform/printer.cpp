/*
 * Writes printer bytes into job files, one file from the first byte written until end_job. The
 * open stream and the record of the current job, its file and line width, are shared by write,
 * set_width and end_job. A closed job is handed to finish_ if that is set; a job whose finishing
 * throws waits in a list for finish_unfinished.
 */
#include "platform/printer.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace fs = std::filesystem;

Printer::Printer(fs::path root, Clock& clock, FaultSwitch& faults)
    : root_(std::move(root)), clock_(clock), faults_(faults) {}

void Printer::write(const Text& bytes) {
    faults_.check(FileOp::Print, "LPT1:"_cp);
    std::error_code ec;
    // Comes before the test for empty bytes, so even an empty write reports a printer that is
    // switched off.
    if (!fs::is_directory(folder(), ec)) throw DosError(dos::kDeviceFault, "printer switched off");
    if (bytes.empty()) return;  // a job begins with its first byte
    // A job file deleted with its folder while the printer was off: the job
    // goes on in a new file, not into the lost one.
    if (job_.is_open() && !fs::exists(current_.file, ec)) job_.close();
    if (!job_.is_open()) {
        DateTime t = clock_.now();
        // The number tells jobs of the same second apart: the second one gets 002.
        for (int number = 1; number < 1000; ++number) {
            char name[64];
            std::snprintf(name, sizeof name, "JOB-%04d%02d%02d-%02d%02d%02d-%03d.PRN", t.year, t.month, t.day, t.hour,
                          t.minute, t.second, number);
            fs::path path = folder() / name;
            if (fs::exists(path, ec)) continue;
            job_.open(path, std::ios::binary);
            current_ = {path, width_};
            break;
        }
        if (!job_.is_open()) throw DosError(dos::kDeviceFault, "printer job cannot be opened");
    }
    job_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    job_.flush();
    if (!job_) {
        // The error state would make each later write fail too, so it is cleared to let a retry
        // through.
        job_.clear();
        throw DosError(dos::kDeviceFault, "printer write failed");
    }
}

void Printer::set_width(int width) {
    width_ = width;
    // A running job keeps its widest setting: 132 followed by 80 stays 132, while the next job
    // starts with 80.
    if (job_.is_open()) current_.line_width = std::max(current_.line_width, width);
}

fs::path Printer::end_job() {
    if (!job_.is_open()) return {};
    job_.close();
    // The job is closed and reset before finish_ runs, so a failure there leaves no half-open job
    // behind.
    PrintedJob job = std::exchange(current_, {{}, 0});
    if (finish_) {
        try {
            finish_(job);
        } catch (const std::exception&) {
            unfinished_.push_back(job);
        }
    }
    return job.file;
}

void Printer::finish_unfinished() {
    while (!unfinished_.empty()) {
        finish_(unfinished_.front());
        // Removed only after finish_ has returned; if it throws, this job and those behind it stay
        // for the next call.
        unfinished_.erase(unfinished_.begin());
    }
}

std::vector<fs::path> Printer::jobs() const {
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder(), ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".PRN") found.push_back(it->path());
    // The fixed-width date and time in the names make name order the order of time.
    std::sort(found.begin(), found.end());
    return found;
}
