#pragma once
// Where a file given with -o is written. A regular file, or a name not yet
// taken, is replaced as a whole (through a temporary file beside it and a
// rename). A link leads on to what it names, which is then treated the same
// way, so the link stays and the file it names gets the new content. A
// device, a FIFO and a descriptor of the program's own (/dev/stdout,
// /dev/fd/N) are written through and stay what they are.
#include <filesystem>
#include <string>

struct OutputTarget {
    enum class Kind { Replace, Node, Descriptor };
    Kind kind = Kind::Replace;
    std::filesystem::path path;  // the file replaced or the node written
    int descriptor = -1;         // Descriptor: which one
};

// Throws Refusal for a folder, a socket or a loop of links.
OutputTarget output_target(const std::filesystem::path& file);

// Whether the file is this program's standard output (/dev/stdout, /dev/fd/1).
bool is_standard_output(const std::filesystem::path& file);

// Writes all bytes to a node or descriptor target; throws Refusal naming `file`.
void write_through(const OutputTarget& target, const std::string& bytes, const std::filesystem::path& file);
