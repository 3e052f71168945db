// The workbook reader on any bytes, as the import reads a file: what kind
// of workbook it is, then its rows, read or refused.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "tool/import/workbook_input.h"
#include "tool/school/refusal.h"

namespace {

// The reader opens a file by its name: one file in memory, rewritten for each input.
const std::string& input_file() {
    static const std::string path = [] {
        int fd = memfd_create("workbook", 0);
        if (fd < 0) throw std::runtime_error("no memory file");
        return "/proc/self/fd/" + std::to_string(fd);
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = input_file();
    int fd = std::stoi(path.substr(path.rfind('/') + 1));
    if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
    try {
        WorkbookRequest request{path, "fuzz", workbook_format(path, "fuzz"), std::nullopt, 9999};
        std::size_t rows = 0;
        read_workbook(request, [&](CsvRow&&) {
            if (++rows > 10'000) throw Refusal("more rows than any list");
        });
    } catch (const Refusal&) {
    }
    return 0;
}
