/*
 * Registers three office subcommands with the CLI11 parser and, after parsing, carries out the one
 * that was called. The constructor binds each option to a member, so the parse fills this very
 * object and run only reads it afterwards. run therefore has to follow a parse, and the object
 * must stay where it was built as long as the parser can still write to it. An empty result tells
 * the caller to go on with its own commands.
 */
#include "tool/command_line/office_commands.h"

#include "command_help/german_help.h"
#include "tool/check/check.h"
#include "tool/import/import_wishes.h"
#include "tool/sort/sort_command.h"

OfficeCommands::OfficeCommands(CLI::App& app, CLI::App& import) {
    // Hangs below the caller's `import`, so that command has to exist before this constructor
    // runs.
    import_wishes_ = import.add_subcommand(
        "wishes", "Wünsche: Schüler-Nr. oder Nachname, Vorname, Klasse; Wunsch 1 bis 3 als Nummer oder Thema");
    import_wishes_->add_option("DATEI", file_, "die CSV-Datei oder Arbeitsmappe (XLSX, ODS)")->required();
    import_wishes_->add_option("--sheet", sheet_, "das Blatt der Arbeitsmappe; sonst das erste")->type_name("BLATT");
    import_wishes_->add_option("--encoding", encoding_, "auto, utf-8, windows-1252 oder cp437")
        ->type_name("ZEICHENSATZ")
        ->check(one_of({"auto", "utf-8", "utf8", "windows-1252", "cp1252", "latin1", "cp437"}));
    import_wishes_->add_flag("--skip-bad", skip_bad_, "abgelehnte Zeilen übergehen, die übrigen übernehmen");
    import_wishes_->add_flag("--accept-grades", accept_grades_,
                             "Wünsche auch außerhalb der Klassenstufen eines Projekts annehmen");
    import_wishes_->add_flag("--replace", replace_, "Wünsche, die ein Schüler schon hat, ersetzen");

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

std::optional<int> OfficeCommands::run(Drives& drives, const School& school, DateTime at, std::ostream& out,
                                       std::ostream& err) const {
    if (check_->parsed()) return run_check(school, out);
    // Tests the inner command: `import` itself also counts as parsed when students or projects are
    // read in.
    if (import_wishes_->parsed())
        return import_wishes(drives, school,
                             {.file = file_,
                              .encoding = encoding_named(encoding_),
                              .sheet = sheet_,
                              .skip_bad = skip_bad_,
                              .accept_grades = accept_grades_,
                              .replace = replace_,
                              .at = at},
                             out, err);
    if (sort_->parsed()) {
        // The option check leaves three words, so the last branch stands for "name", which is also
        // the default.
        SortMode mode = sort_by_ == "class"   ? SortMode::Class
                        : sort_by_ == "first" ? SortMode::FirstName
                                              : SortMode::Name;
        return run_sort(drives, school, mode, german_, at, out);
    }
    // Not the same as 0: a command that succeeded returns a filled optional holding 0.
    return std::nullopt;
}
