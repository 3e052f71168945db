#pragma once
// A run that cannot go on: refused input, a file that cannot be read or
// written. The message names the file, and the line where there is one.
#include <stdexcept>
#include <string>

struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// "FILE: message" or "FILE, Zeile N: message".
std::string at_file(const std::string& file, const std::string& message);
std::string at_line(const std::string& file, long line, const std::string& message);
