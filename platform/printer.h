#pragma once
// The printer device "LPT1:": the folder LPT1 of the drive root. Each printed
// list is one job file of raw printer bytes, opened with the list's first
// byte and closed when the list ends. A missing folder is a printer that is
// switched off: writing fails with 25 and a retry writes the same bytes again.
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/dos_error.h"

class Printer {
  public:
    Printer(std::filesystem::path root, Clock& clock, FaultSwitch& faults);

    void write(const Text& bytes);
    // The line width call; it sends nothing to the printer.
    void set_width(int) {}
    // Closes the job; returns its file, or an empty path when nothing was printed.
    std::filesystem::path end_job();

    std::filesystem::path folder() const { return root_ / "LPT1"; }
    // Job files, oldest first.
    std::vector<std::filesystem::path> jobs() const;

  private:
    std::filesystem::path root_;
    Clock& clock_;
    FaultSwitch& faults_;
    std::ofstream job_;
    std::filesystem::path job_path_;
};
