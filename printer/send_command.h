#pragma once
// Sending a rendered list on to a real printer: the file printer.conf at the
// drive root names a command and its arguments in a line such as
//     send = lp -d Lehrerzimmer
// The command runs without a shell, in a process group of its own, with the
// PDF as its last argument; what it prints goes to send.log in the printer
// folder, the last 64 KB of each run.
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "files/open_folder.h"

inline constexpr std::string_view kPrinterSettingsFile = "printer.conf";
inline constexpr std::string_view kSendLog = "send.log";
inline constexpr std::chrono::milliseconds kLongestSend = std::chrono::minutes(1);

// A line of printer.conf that cannot be read; what() names the file, the
// line and why.
struct SettingsRefused : std::runtime_error {
    SettingsRefused(int line_number, const std::string& why)
        : std::runtime_error(std::string(kPrinterSettingsFile) + ", Zeile " + std::to_string(line_number) + ": " + why),
          line(line_number) {}
    int line;
};

// The command's words: blanks separate them, double or single quotes keep
// blanks inside one. Throws std::runtime_error for an unclosed quote.
std::vector<std::string> split_command(std::string_view line);

// The send command of printer.conf below `root`; empty when there is no file
// or no command. A byte order mark before the first line is passed over.
// Throws SettingsRefused for a line it cannot read.
std::vector<std::string> send_command(const std::filesystem::path& root);

// One line at the end of send.log in the folder; the log only explains, so a
// failure to write it is let be.
void log_line(const OpenFolder& folder, const std::string& line);

// Runs the command on the PDF and waits for it, at most `longest`; then the
// command's whole process group is ended. A command that prints without end
// is stopped too. Throws std::runtime_error when the command cannot start,
// fails or does not finish.
void send_pdf(const std::vector<std::string>& command, const std::filesystem::path& pdf, const OpenFolder& folder,
              std::chrono::milliseconds longest = kLongestSend);
