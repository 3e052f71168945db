#pragma once
// The tool's commands for the school office: "check" before the run, "sort"
// for a school of any size, "import wishes" for students already there.
#include <CLI/CLI.hpp>
#include <optional>
#include <ostream>

#include "data/student_order.h"
#include "tool/import/import_rows.h"
#include "tool/school/school.h"

class OfficeCommands {
  public:
    // Adds the commands to the tool's command line, "wishes" below its `import`.
    OfficeCommands(CLI::App& app, CLI::App& import);

    // The exit code when one of them was called, none otherwise.
    // `at`: when the command runs, the time of the step it writes.
    std::optional<int> run(Drives& drives, const School& school, DateTime at, std::ostream& out,
                           std::ostream& err) const;

  private:
    CLI::App* check_;
    CLI::App* sort_;
    CLI::App* import_wishes_;
    std::string sort_by_ = "name";
    bool german_ = false;
    std::string file_;
    std::optional<std::string> sheet_;
    std::string encoding_ = "auto";
    bool skip_bad_ = false;
    bool accept_grades_ = false;
    bool replace_ = false;
};
