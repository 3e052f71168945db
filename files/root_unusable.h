#pragma once
// A drive root the program cannot set up or use. what() is the one German
// line the program ends with; it names the folder or file at fault.
#include <filesystem>
#include <stdexcept>
#include <string_view>

struct RootUnusable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// `thing` ("Der Ordner", "Die Datei", ...) at `path` could not be made: errno `error`.
RootUnusable root_unusable(std::string_view thing, const std::filesystem::path& path, int error);
