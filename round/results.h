#pragma once
// The published results, ERGEBNIS.TXT: each round student's project after
// the allocation, copied by `round publish`, so that the web server shows a
// student "Dein Projekt: 12 – Töpfern (Leitung: Frau Kaya)" without opening
// a data file. Publishing again replaces the file whole.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "text/cp437.h"

struct StudentResult {
    int project = 0;     // the project's number now; 0: not placed
    Text topic, leader;  // without trailing blanks
};

// By the student's number in the round.
using Results = std::map<int, StudentResult>;

std::string results_file_text(const Results& results);
// Throws std::runtime_error naming the line.
Results parse_results(std::string_view bytes);

// Replaces ERGEBNIS.TXT of the round folder.
void write_results(const std::filesystem::path& folder, const Results& results);
// None when nothing is published.
std::optional<Results> read_results(const std::filesystem::path& folder);
