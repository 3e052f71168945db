/*
 * Writes and reads the published results as text: a first line that names the format, then one
 * line per student with four fields parted by tabs. results_file_text and parse_results mirror
 * each other, so a change to the fields concerns both. read_results tells "nothing published",
 * where the file is absent, from empty results, where it holds only the first line.
 */
#include "round/results.h"

#include <charconv>
#include <stdexcept>

#include "files/open_folder.h"
#include "round/round_folder.h"
#include "round/snapshot.h"

namespace {

constexpr std::string_view kResultsFirstLine = "selvatrix-ergebnis 1";
constexpr const char* kResultsFile = "ERGEBNIS.TXT";

}  // namespace

std::string results_file_text(const Results& results) {
    std::string text = std::string(kResultsFirstLine) + "\n";
    for (const auto& [student, result] : results)
        text += std::to_string(student) + "\t" + std::to_string(result.project) + "\t" + field_text(result.topic) +
                "\t" + field_text(result.leader) + "\n";
    return text;
}

Results parse_results(std::string_view bytes) {
    Results results;
    int line_number = 0;
    for (std::string_view line : lines_of(bytes)) {
        ++line_number;
        // Holds line_number by reference, so the error names the line being read when it is
        // thrown.
        auto fail = [&] {
            return std::runtime_error("ERGEBNIS.TXT, Zeile " + std::to_string(line_number) + ": unlesbar");
        };
        if (line_number == 1) {
            if (line != kResultsFirstLine) throw fail();
            continue;
        }
        std::vector<std::string_view> f = fields_of(line);
        int student = 0, project = 0;
        if (f.size() != 4 || std::from_chars(f[0].data(), f[0].data() + f[0].size(), student).ec != std::errc() ||
            std::from_chars(f[1].data(), f[1].data() + f[1].size(), project).ec != std::errc())
            throw fail();
        // A second line for the same student replaces the first.
        results[student] = {project, text_of_field(f[2]), text_of_field(f[3])};
    }
    // An empty file never reaches the format check in the loop, so it is caught here.
    if (line_number == 0) throw std::runtime_error("ERGEBNIS.TXT ist leer.");
    return results;
}

void write_results(const std::filesystem::path& folder, const Results& results) {
    write_round_file(folder, kResultsFile, results_file_text(results));
}

std::optional<Results> read_results(const std::filesystem::path& folder) {
    if (!OpenFolder(folder).holds(kResultsFile)) return std::nullopt;
    return parse_results(read_round_file(folder, kResultsFile));
}
