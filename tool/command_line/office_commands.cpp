#include "tool/command_line/office_commands.h"

#include "tool/check/check.h"
#include "tool/command_line/german_help.h"
#include "tool/sort/sort_command.h"

OfficeCommands::OfficeCommands(CLI::App& app) {
    check_ = app.add_subcommand("check", "die Daten vor der Zuteilung prüfen: Plätze, Klassenstufen, Wünsche, Namen");
    sort_ = app.add_subcommand("sort", "die Sortierreihenfolge SCHUELER.SRT schreiben, für jede Schülerzahl");
    sort_
        ->add_option("--by", sort_by_,
                     "name (Nachname - Vorname - Klasse), class (Klasse - Nachname - Vorname) "
                     "oder first (Vorname - Nachname - Klasse)")
        ->type_name("ORDNUNG")
        ->check(one_of({"name", "class", "first"}))
        ->capture_default_str();
    sort_->add_flag("--german", german_,
                    "nach deutschem Wörterbuch: ä wie a, ß wie ss, groß und klein gleich (für Klassenlisten)");
}

std::optional<int> OfficeCommands::run(Drives& drives, const School& school, std::ostream& out) const {
    if (check_->parsed()) return run_check(school, out);
    if (sort_->parsed()) {
        SortMode mode = sort_by_ == "class"   ? SortMode::Class
                        : sort_by_ == "first" ? SortMode::FirstName
                                              : SortMode::Name;
        return run_sort(drives, school, mode, german_, out);
    }
    return std::nullopt;
}
