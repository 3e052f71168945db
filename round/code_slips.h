#pragma once
// The code slips: one per student with name, class, code, the round's
// address, the deadline and a QR code of a link that logs him in. They are
// the only place a plain code exists, so they are a printer job of their own
// in LPT1 (JOB-….pdf and JOB-….txt, no .PRN, mode 0600), recorded in the
// round's ZETTEL.TXT, and `round close` removes them.
//
// The web server calls print_code_slips with the one new code of a lost slip.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "files/clock.h"
#include "round/snapshot.h"

struct SlipJob {
    std::filesystem::path pdf, text;
    std::string send_failure;  // why the send command failed; empty when it did not
};

// The QR code's link: the server logs the student in and redirects.
std::string login_link(const Snapshot& snapshot, const std::string& code);

// The text of the slips as printer lines (the .txt is their plain text).
Text code_slips_text(const Snapshot& snapshot, const std::vector<std::pair<int, std::string>>& codes);

// Writes the job and records it in the round folder; then hands the PDF to
// the send command of printer.conf when one is set (its failure is told in
// the result: the slips are there all the same). Throws std::runtime_error
// with a German line when the printer folder is missing or a file cannot be
// written (nothing of the job is left then).
SlipJob print_code_slips(const std::filesystem::path& root, const Snapshot& snapshot,
                         const std::vector<std::pair<int, std::string>>& codes, Clock& clock);

// Removes every recorded slip job; returns how many files went.
int remove_code_slips(const std::filesystem::path& root);
