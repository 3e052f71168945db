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
    if (!fs::is_directory(folder(), ec)) throw DosError(dos::kDeviceFault, "printer switched off");
    if (bytes.empty()) return;  // a job begins with its first byte
    if (!job_.is_open()) {
        DateTime t = clock_.now();
        for (int number = 1; number < 1000; ++number) {
            char name[64];
            std::snprintf(name, sizeof name, "JOB-%04d%02d%02d-%02d%02d%02d-%03d.PRN", t.year, t.month, t.day, t.hour,
                          t.minute, t.second, number);
            fs::path path = folder() / name;
            if (fs::exists(path, ec)) continue;
            job_.open(path, std::ios::binary);
            job_path_ = path;
            break;
        }
        if (!job_.is_open()) throw DosError(dos::kDeviceFault, "printer job cannot be opened");
    }
    job_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    job_.flush();
    if (!job_) {
        job_.clear();
        throw DosError(dos::kDeviceFault, "printer write failed");
    }
}

fs::path Printer::end_job() {
    if (!job_.is_open()) return {};
    job_.close();
    return std::exchange(job_path_, {});
}

std::vector<fs::path> Printer::jobs() const {
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder(), ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".PRN") found.push_back(it->path());
    std::sort(found.begin(), found.end());
    return found;
}
