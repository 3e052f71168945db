// The journal decoder on any bytes, with the files of a data directory: a
// journal cut short, flipped or made up decodes to changes or to nothing,
// never to a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/data_files.h"
#include "files/journal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    journal::decode(std::string_view(reinterpret_cast<const char*>(data), size), kDataDirectoryFiles);
    return 0;
}
