#pragma once
// Sending a rendered list on to a real printer: the file printer.conf at the
// drive root names a command and its arguments in a line such as
//     send = lp -d Lehrerzimmer
// The command runs without a shell, with the PDF as its last argument; its
// output goes to send.log in the printer folder.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kPrinterSettingsFile = "printer.conf";

// The command's words: blanks separate them, double or single quotes keep
// blanks inside one. Throws std::runtime_error for an unclosed quote.
std::vector<std::string> split_command(std::string_view line);

// The send command of printer.conf below `root`; empty when there is no file
// or no command. Throws std::runtime_error for a line it cannot read.
std::vector<std::string> send_command(const std::filesystem::path& root);

// Runs the command on the PDF and waits for it (at most a minute). Throws
// std::runtime_error when it cannot start, fails or does not finish.
void send_pdf(const std::vector<std::string>& command, const std::filesystem::path& pdf,
              const std::filesystem::path& log);
