#pragma once
// The tool's commands for the school office: "check" before the run, "sort"
// for a school of any size.
#include <CLI/CLI.hpp>
#include <optional>
#include <ostream>

#include "data/student_order.h"
#include "tool/school/school.h"

class OfficeCommands {
  public:
    // Adds the commands to the tool's command line.
    explicit OfficeCommands(CLI::App& app);

    // The exit code when one of them was called, none otherwise.
    std::optional<int> run(Drives& drives, const School& school, std::ostream& out) const;

  private:
    CLI::App* check_;
    CLI::App* sort_;
    std::string sort_by_ = "name";
    bool german_ = false;
};
