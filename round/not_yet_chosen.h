#pragma once
// The list "noch nicht gewählt": one printer job per class that still has
// students without wishes, on the print-text layer like every list (the
// printer's finishing makes its PDF and text). `round status --print` and
// the teacher page's "Liste »noch nicht gewählt« drucken" both call
// print_not_yet_chosen.
#include <filesystem>
#include <vector>

#include "files/clock.h"
#include "printer/printer.h"
#include "round/progress.h"

// The job's bytes for one class.
Text not_yet_chosen_job(const Round& round, const ClassProgress& progress, const DateTime& now);

// One job per class with someone missing; the job files, oldest first.
// Throws DosError 25 when the printer is switched off (no LPT1 folder).
std::vector<std::filesystem::path> print_not_yet_chosen(const Round& round, Printer& printer, const DateTime& now);
