/*
 * Turns the cells of import rows into accepted values or refusal texts, and closes an import. The
 * fault functions share one convention: an empty string accepts the cell, any other is the reason
 * told to the user. Rows checked that way arrive in `finish_import` as `Checked`, and there it is
 * decided whether all, some or none are written and whether the import counts as failed.
 */
#include "tool/import/row_checks.h"

#include "tool/school/counted.h"
#include "tool/school/refusal.h"

namespace {

// The projects whose topic, as the project list prints it, is the text:
// written alike, or else alike but for upper and lower case.
std::vector<int> projects_of_topic(const School& school, const Text& text) {
    // The exact pass comes first so that topics differing only in case can still be told apart:
    // with "Chor" and "CHOR" in the list, the cell "Chor" finds one project, while "chor" finds
    // both in the second pass.
    for (bool any_case : {false, true}) {
        std::vector<int> named;
        for (int number = 1; number <= static_cast<int>(school.projects.size()); ++number) {
            Text topic = trim_right(school.project(number).topic);
            if (any_case ? upper_ascii(topic) == upper_ascii(text) : topic == text) named.push_back(number);
        }
        if (!named.empty()) return named;
    }
    return {};
}

}  // namespace

std::string quoted(const Text& text) {
    return "»" + cp437::to_utf8(text) + "«";
}

std::string text_field_fault(const Text& text, const std::string& title, std::size_t width) {
    if (text.empty()) return title + " fehlt.";
    if (text.size() > width)
        return title + " " + quoted(text) + " ist länger als " + std::to_string(width) + " Zeichen.";
    return {};
}

int finish_import(const InputTable& table, Checked checked, const ImportOptions& options, std::ostream& out,
                  std::ostream& err, const std::function<void(const Checked&)>& write, const std::string& one,
                  const std::string& many) {
    for (const std::string& note : table.notes) err << note << "\n";
    for (const RefusedRow& row : checked.refused) err << at_line(table.file_name, row.line, row.reason) << "\n";
    // With 3 of 30 rows refused, nothing is written and the result is 1; with `skip_bad` the other
    // 27 are written and the result is 0.
    if (!checked.refused.empty() && !options.skip_bad) {
        err << "Nichts geschrieben: " << counted(static_cast<long>(checked.refused.size()), "Zeile", "Zeilen")
            << " abgelehnt. Mit --skip-bad werden nur die übrigen übernommen.\n";
        return 1;
    }
    // A table without rows is no failure and gives 0; if the rows were all refused, the result is
    // 1 even with `skip_bad`.
    if (checked.records.empty()) {
        out << "Keine " << many << " übernommen.\n";
        return checked.refused.empty() ? 0 : 1;
    }
    // Writing comes before the report, so if `write` throws, no change and no success is
    // announced.
    write(checked);
    for (const std::string& change : checked.changes) out << change << "\n";
    out << counted(static_cast<long>(checked.records.size()), one, many) << " übernommen (" << table.format << ")";
    if (!checked.refused.empty())
        out << ", " << counted(static_cast<long>(checked.refused.size()), "Zeile", "Zeilen") << " übergangen";
    out << ".\n";
    return 0;
}

// `wish` is assigned after the last check, so on a fault it keeps the caller's value.
std::string wish_fault(const School& school, const Text& cell, int choice, std::optional<int> grade, int& wish) {
    std::string title = "Wunsch " + std::to_string(choice);
    if (cell.empty()) return title + " fehlt.";
    // A number is tried before a topic: the cell "12" means project 12 even where some topic reads
    // "12".
    std::optional<long> number = whole_number(cell);
    if (!number) {
        std::vector<int> named = projects_of_topic(school, cell);
        if (named.empty()) return title + " " + quoted(cell) + " ist weder eine Projektnummer noch ein Thema.";
        if (named.size() > 1)
            return title + " " + quoted(cell) + ": dieses Thema haben die Projekte " + std::to_string(named[0]) +
                   " und " + std::to_string(named[1]) + "; bitte die Nummer angeben.";
        number = named.front();
    }
    int projects = school.counters.projects;
    // The range is checked before the casts to int below, so an oversized number is refused
    // instead of wrapping into a valid one.
    if (*number < 1 || *number > projects)
        return title + ": Projekt " + std::to_string(*number) +
               (projects == 0 ? " gibt es nicht, es sind noch keine Projekte eingegeben."
                              : " gibt es nicht (1 bis " + std::to_string(projects) + ").");
    const ProjectRecord& project = school.project(static_cast<int>(*number));
    // Both ends of the range are admitted: a project for grades 7 to 10 takes grade 7 and refuses
    // 6. Without a grade this check is skipped.
    if (grade && (*grade < project.lowest_grade() || *grade > project.highest_grade()))
        return title + ": Projekt " + std::to_string(*number) + " ist für die Klassenstufen " +
               std::to_string(project.lowest_grade()) + " bis " + std::to_string(project.highest_grade()) +
               ", die Klasse ist Stufe " + std::to_string(*grade) + ".";
    wish = static_cast<int>(*number);
    return {};
}
