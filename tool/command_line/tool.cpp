/*
 * Turns an argument list into one command run on a drive root and returns its exit code. run_tool
 * builds the parser, whose options write into one Choices object, checks the rules the parser does
 * not cover, and hands over to run_command. That function sorts the commands by what they need:
 * restore works without an existing root, the round commands and backup want one that is set up,
 * and the others get locked drives and a school read from them. The order of these tests matters,
 * because optimum has no test of its own and is what remains at the end.
 */
#include "tool/command_line/tool.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <optional>

#include "command_help/german_help.h"
#include "files/root_lock.h"
#include "printer/printer.h"
#include "text/cp437.h"
#include "tool/backup/backup.h"
#include "tool/backup/restore.h"
#include "tool/command_line/office_commands.h"
#include "tool/export/class_table.h"
#include "tool/export/export_sheets.h"
#include "tool/history/history_commands.h"
#include "tool/import/import_rows.h"
#include "tool/optimum/optimum.h"
#include "tool/round/round_commands.h"
#include "tool/school/output_file.h"
#include "tool/school/refusal.h"

namespace fs = std::filesystem;

namespace {

// For arguments rejected by the parser or by the checks right after it. A command that starts and
// then throws ends with 1 instead.
constexpr int kUsage = 2;

// One target for the options of all commands defined here. Some share a field: `print` serves
// classes and round status, `dry_run` serves restore, undo and round close. This works because a
// run has exactly one command, so a shared field is filled by one of them at most. The initial
// values are what holds when an option is not given.
struct Choices {
    std::optional<std::string> data_path;
    std::string encoding = "auto";
    std::optional<std::string> sheet;
    bool skip_bad = false;
    bool accept_grades = false;
    bool strict = false;
    std::string file;
    std::string what;
    std::optional<std::string> format;
    std::optional<std::string> output;
    bool print = false;
    std::string costs = "0,1,3,5";
    bool minimums = false;
    double time_limit = 10;
    bool free_all = false;
    bool only_unplaced = false;
    bool write = false;
    bool yes = false;
    std::optional<std::string> backup_file;
    bool with_lists = false;
    std::string archive;
    std::optional<std::string> restore_root;
    bool dry_run = false;
    int steps = 1;
    // Filled by the parser except for its data path, which run_round_command adds.
    OpenRoundOptions round_open;
    bool online_wins = false;
    bool missing = false;
};

// "0,1,3,5": four whole numbers, none below 0; without the fourth, a place
// outside the wishes costs 5.
std::optional<std::array<long, 4>> parse_costs(const std::string& text) {
    // The fourth value is preset, so "0,1,3" gives {0, 1, 3, 5}, while "0,1,3,9" overwrites it
    // with 9.
    std::array<long, 4> costs{0, 0, 0, 5};
    // Commas plus one, so an empty text counts as one value and is turned down below. The count
    // also bounds the loop to the four slots of the array.
    std::size_t values = std::count(text.begin(), text.end(), ',') + 1;
    if (values != 3 && values != 4) return std::nullopt;
    std::size_t at = 0;
    for (std::size_t i = 0; i < values; ++i) {
        std::size_t end = text.find(',', at);
        std::string part = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // An empty part comes from texts such as "0,,3". Admitting digits only shuts out signs and
        // blanks, so "-1" and " 3" fail, and six digits at most keep stol within range even where
        // long has 32 bits.
        if (part.empty() || part.size() > 6 || part.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        costs[i] = std::stol(part);
        // After the last part `end` is npos and the sum wraps to 0. That does no harm, since the
        // loop runs once per counted value and ends there.
        at = end + 1;
    }
    return costs;
}

// An explicit --format wins over the ending of the file: `--format csv -o plan.xlsx` gives CSV.
// Without --format the ending decides, and no output file or any other ending means CSV.
SheetFormat sheet_format(const Choices& choices) {
    if (choices.format) return *choices.format == "xlsx" ? SheetFormat::Xlsx : SheetFormat::Csv;
    // Upper-cased before the comparison, so plan.xlsx and PLAN.XLSX count alike.
    bool xlsx_name =
        choices.output && upper_ascii(cp437::from_utf8(fs::path(*choices.output).extension().string())) == ".XLSX"_cp;
    return xlsx_name ? SheetFormat::Xlsx : SheetFormat::Csv;
}

// Empty stays empty, which is how write_sheet learns that no -o was given.
std::optional<fs::path> output_file(const Choices& choices) {
    if (!choices.output) return std::nullopt;
    return fs::path(*choices.output);
}

// Used for export and classes. Both bind to the same fields, so sheet_format, output_file and the
// xlsx rule in run_tool work for either command.
void add_sheet_options(CLI::App& command, Choices& choices) {
    command.add_option("--format", choices.format, "csv (UTF-8, Semikolon) oder xlsx; sonst nach der Endung von -o")
        ->type_name("FORMAT")
        ->check(one_of({"csv", "xlsx"}));
    command.add_option("-o,--output", choices.output, "Zieldatei; ohne sie geht CSV auf die Standardausgabe")
        ->type_name("DATEI");
}

// Sends one finished list to the printer as a job of its own. Printer errors are turned into a
// Refusal with a text for the teacher, which run_tool reports with exit code 1.
void print_job(ToolEnvironment& environment, const JobText& list) {
    Printer printer(environment.root, environment.clock, environment.faults);
    // The hook may be unset. If there is one, it gets the printer before the name, the width or a
    // single byte of this job.
    if (environment.finish_jobs) environment.finish_jobs(printer);
    printer.name_next_job(list.name());
    printer.set_width(list.line_width());
    const Text& job = list.bytes();
    try {
        print_whole_job(printer, job);
        // Reached only when print_whole_job has not thrown, so the message can say that the job is
        // printed and just the work after it went wrong.
        if (!printer.unfinished().empty())
            throw Refusal(at_file("LPT1:",
                                  "Der Druckauftrag ist gedruckt, aber PDF und Text dazu oder das Senden an "
                                  "den Drucker misslangen. " +
                                      printer.failure_reason()));
    } catch (const DosError& error) {
        // Only a device fault gets the hint about the missing LPT1 folder; other DOS errors keep
        // their general text.
        throw Refusal(at_file("LPT1:", error.number == dos::kDeviceFault
                                           ? "Der Drucker ist ausgeschaltet (es gibt keinen Ordner LPT1)."
                                           : dos_error_text(error)));
    }
}

// Borrowed pointers: the CLI::App owns its subcommands, so these hold as long as the app built in
// run_tool lives. They are kept to ask after the parse which command was called.
struct Commands {
    CLI::App* import;
    CLI::App* import_students;
    CLI::App* import_projects;
    CLI::App* export_sheet;
    CLI::App* classes;
    CLI::App* optimum;
    CLI::App* backup;
    CLI::App* restore;
    CLI::App* history;
    CLI::App* undo;
    CLI::App* round_open;
    CLI::App* round_close;
    CLI::App* round_remove;
    CLI::App* round_status;
    CLI::App* round_publish;
};

// The online wish round.
void define_round_commands(CLI::App& app, Choices& choices, Commands& commands) {
    CLI::App* round = app.add_subcommand("round", "Wünsche online abgeben: die Wahlrunde mit selvatrix-web");
    // `round` alone is a usage error. That lets run_round_command take publish for granted once
    // the other four are ruled out.
    round->require_subcommand(1);

    CLI::App* open = commands.round_open =
        round->add_subcommand("open", "Wahlrunde eröffnen und die Codezettel drucken");
    // A reference, not a copy: the parser has to write into the Choices object that
    // run_round_command reads later.
    OpenRoundOptions& o = choices.round_open;
    open->add_option("--classes", o.classes, "die Klassen der Runde, durch Kommas getrennt, z.B. 5a,5b");
    open->add_flag("--all", o.all, "alle Schüler");
    open->add_option("--deadline", o.deadline, "Wahlschluss als \"JJJJ-MM-TT HH:MM\"")->required();
    open->add_option("--listen", o.listen, "Adresse und Port des Servers im Schulnetz, z.B. 192.168.1.5:8080")
        ->required();
    open->add_option("--reserved", o.reserved, "Projekte, die nicht online gewählt werden, z.B. 3,7");
    open->add_flag("--same-allowed", o.same_allowed, "ein Projekt darf mehrmals gewählt werden");
    open->add_flag("--https", o.https,
                   "die Zettel zeigen https://; selvatrix-web läuft dann mit --tls und dem Zertifikat der Schule");

    commands.round_close = round->add_subcommand("close", "Online-Wünsche ins Datenverzeichnis übernehmen");
    commands.round_close->add_flag("--dry-run", choices.dry_run, "nur berichten, nichts schreiben");
    commands.round_close->add_flag("--online-wins", choices.online_wins,
                                   "Online-Wünsche auch dort, wo während der Runde Wünsche eingegeben wurden");
    commands.round_remove = round->add_subcommand("remove", "Wahlrunde mit Schlüssel, Codes und Protokoll löschen");
    commands.round_status = round->add_subcommand("status", "wer gewählt hat, je Klasse, und die Nachfrage");
    commands.round_status->add_flag("--missing", choices.missing, "die Namen derer, die noch nicht gewählt haben");
    // The same field as --print of classes. The code in run_command that reads it for sheets is
    // not reached by a round command, so the two meanings do not meet.
    commands.round_status->add_flag("--print", choices.print, "Liste »noch nicht gewählt« je Klasse drucken");
    commands.round_publish = round->add_subcommand("publish", "nach der Zuteilung jedem Schüler sein Projekt zeigen");
}

// Builds the command tree and returns the pointers to it. The options keep references into
// `choices`, which therefore has to outlive the parse and must not be moved or copied in between.
Commands define_commands(CLI::App& app, Choices& choices) {
    app.add_option("--path", choices.data_path,
                   "Datenverzeichnis als DOS-Pfad (z.B. C:\\PW2026\\); sonst das aus A:\\PROFIL.DAT")
        ->type_name("PFAD");
    // Exactly one subcommand, neither none nor two. run_command relies on this when it returns at
    // the first command that was parsed.
    app.require_subcommand(1);

    CLI::App* import =
        app.add_subcommand("import", "CSV-Datei oder Arbeitsmappe (XLSX, ODS) einlesen und an die Daten anhängen");
    import->require_subcommand(1);
    // All pointers start as null, and each is set when its command is added, those of the round at
    // the very end. A command added to the struct but not defined here would crash at its parsed()
    // test.
    Commands commands{};
    commands.import = import;
    // Both imports share most of their options, so one loop defines them. `slot` says where the
    // finished pointer goes and also which of the two is being built.
    for (auto [name, help, slot] :
         {std::tuple{"students", "Schüler: Nachname, Vorname, Klasse, Wunsch 1 bis 3, Schüler-Nr.",
                     &commands.import_students},
          std::tuple{"projects", "Projekte: Thema, Projektleiter, von/bis Klasse, Minimum, Maximum",
                     &commands.import_projects}}) {
        CLI::App* command = import->add_subcommand(name, help);
        command->add_option("DATEI", choices.file, "die CSV-Datei oder Arbeitsmappe (XLSX, ODS)")->required();
        command->add_option("--sheet", choices.sheet, "das Blatt der Arbeitsmappe; sonst das erste")
            ->type_name("BLATT");
        command->add_option("--encoding", choices.encoding, "auto, utf-8, windows-1252 oder cp437")
            ->type_name("ZEICHENSATZ")
            ->check(one_of({"auto", "utf-8", "utf8", "windows-1252", "cp1252", "latin1", "cp437"}));
        command->add_flag("--skip-bad", choices.skip_bad, "abgelehnte Zeilen übergehen, die übrigen übernehmen");
        // Compares the address of the slot, not what it holds, which is still null here. Projects
        // do not get these two options, so for them both fields stay false when the import options
        // are filled.
        if (slot == &commands.import_students) {
            command->add_flag("--accept-grades", choices.accept_grades,
                              "Wünsche auch außerhalb der Klassenstufen eines Projekts annehmen");
            command->add_flag("--strict", choices.strict,
                              "Zeilen mit einem Fragezeichen im Namen ablehnen statt nur zu warnen");
        }
        *slot = command;
    }

    commands.export_sheet = app.add_subcommand("export", "Schüler, Projekte oder Zuteilung als Tabelle ausgeben");
    commands.export_sheet->add_option("WAS", choices.what, "students, projects oder allocation")
        ->required()
        ->check(one_of({"students", "projects", "allocation"}));
    add_sheet_options(*commands.export_sheet, choices);

    commands.classes = app.add_subcommand("classes", "Tabelle Klassen × Projekte mit Summen");
    add_sheet_options(*commands.classes, choices);
    commands.classes->add_flag("--print", choices.print, "als Liste auf den Drucker LPT1: geben");

    commands.optimum = app.add_subcommand("optimum", "bestmögliche Zuteilung neben der jetzigen");
    commands.optimum
        ->add_option("--costs", choices.costs,
                     "Rangkosten für Erst-, Zweit- und Drittwahl und für einen Platz außerhalb der Wünsche")
        ->type_name("KOSTEN")
        ->capture_default_str();
    commands.optimum->add_flag("--minimums", choices.minimums,
                               "nur Projekte, die ihr Minimum erreichen, finden statt; die übrigen werden abgesagt");
    commands.optimum->add_option("--time-limit", choices.time_limit, "Sekunden für die Suche mit --minimums")
        ->type_name("SEKUNDEN")
        ->capture_default_str()
        ->check(positive_number());
    // Kept for excludes() below. The two flags contradict each other: one gives up even the places
    // set by hand, the other keeps every place already given. CLI11 rejects them together as a
    // usage error.
    CLI::Option* free_all =
        commands.optimum->add_flag("--free-all", choices.free_all,
                                   "auch die von Hand Zugeteilten neu verteilen (außerhalb ihrer Wünsche oder "
                                   "in Projekten über ihrem Maximum)");
    commands.optimum
        ->add_flag("--only-unplaced", choices.only_unplaced,
                   "jeder Zugeteilte behält sein Projekt; nur die übrigen werden auf die freien Plätze verteilt")
        ->excludes(free_all);
    commands.optimum->add_flag("--write", choices.write, "das Optimum als Zuteilung speichern");
    commands.optimum->add_flag("--yes", choices.yes, "ohne Rückfrage speichern");

    commands.backup = app.add_subcommand("backup", "den ganzen Laufwerksordner in ein Archiv (.tar.gz) sichern");
    commands.backup->add_option("FILE", choices.backup_file,
                                "das Archiv; sonst selvatrix-sicherung-JJJJ-MM-TT.tar.gz im aktuellen Ordner");
    commands.backup->add_flag("--with-lists", choices.with_lists, "auch die gedruckten Listen aus LPT1 sichern");

    commands.restore = app.add_subcommand("restore", "einen Laufwerksordner aus einer Sicherung wiederherstellen");
    commands.restore->add_option("FILE", choices.archive, "die Sicherung (.tar.gz)")->required();
    // Left empty when not given; run_command then takes the root of the environment.
    commands.restore->add_option("--root", choices.restore_root,
                                 "der Laufwerksordner, der entsteht; sonst der übliche (SELVATRIX_ROOT)");
    commands.restore->add_flag("--dry-run", choices.dry_run, "nur prüfen, nichts schreiben");

    commands.history = app.add_subcommand("history", "die Schritte im Datenverzeichnis, der neueste zuerst");
    commands.undo =
        app.add_subcommand("undo", "die neuesten Schritte zurücknehmen (ein zweites undo nimmt das erste zurück)");
    commands.undo->add_option("--steps", choices.steps, "wie viele Schritte")
        ->capture_default_str()
        ->check(positive_number());
    commands.undo->add_flag("--dry-run", choices.dry_run, "nur sagen, was zurückgenommen würde, nichts schreiben");
    define_round_commands(app, choices, commands);
    return commands;
}

// Each round command takes its own locks; status takes none.
int run_round_command(const Commands& commands, Choices& choices, ToolEnvironment& environment) {
    RoundRun run{environment.root, environment.clock, environment.faults, environment.out, environment.finish_jobs};
    if (commands.round_open->parsed()) {
        // --path belongs to the whole program, not to `round open`, so its value is carried over
        // here. Of the five round commands only this one is given it.
        choices.round_open.data_path = choices.data_path;
        return open_round(run, choices.round_open);
    }
    if (commands.round_close->parsed()) return close_round(run, choices.dry_run, choices.online_wins);
    if (commands.round_remove->parsed()) return remove_round(run);
    if (commands.round_status->parsed()) return round_status(run, choices.missing, choices.print);
    // The caller has made sure that one of the five was parsed, so only publish is left.
    return publish_round(run);
}

// Expects choices that run_tool has already checked. Returns the exit code of the command; what
// goes wrong on the way leaves as an exception and is put into words by run_tool.
int run_command(const Commands& commands, const OfficeCommands& office, Choices& choices,
                ToolEnvironment& environment) {
    // A restore makes the root it is told to, and any other command only
    // works on one SELVA-TRIX set up.
    if (commands.restore->parsed()) {
        restore({.file = choices.archive,
                 .root = choices.restore_root.value_or(environment.root.string()),
                 .dry_run = choices.dry_run},
                environment.clock, environment.out);
        return 0;
    }
    // Only SELVA-TRIX sets a root up: a tool run on a mistyped root would
    // otherwise fill a fresh one the teacher never looks at.
    if (!Drives::is_set_up(environment.root))
        throw Refusal(at_file(environment.root.string(),
                              "Diese Laufwerkswurzel gibt es nicht oder sie ist leer. SELVA-TRIX legt sie beim "
                              "ersten Start an; sonst SELVATRIX_ROOT auf die Laufwerkswurzel setzen, in der die "
                              "Daten liegen."));
    // Has to stay ahead of the RootLock below: these commands lock for themselves, and round
    // status is meant to run without a lock.
    for (CLI::App* command : {commands.round_open, commands.round_close, commands.round_remove, commands.round_status,
                              commands.round_publish})
        if (command->parsed()) return run_round_command(commands, choices, environment);
    // Also ahead of the lock and of provision(), so back_up is handed the root before this
    // function has changed anything in it.
    if (commands.backup->parsed()) {
        BackupOptions options{choices.backup_file ? std::optional<fs::path>(*choices.backup_file) : std::nullopt,
                              choices.with_lists};
        back_up(environment.root, options, environment.clock, environment.faults, environment.out, environment.err);
        return 0;
    }
    Drives drives(environment.root, environment.faults);
    // Locked first: provisioning clears what an interrupted write left.
    RootLock lock(environment.root);
    // The lock is a local object declared before this call, so it covers the provisioning, the
    // reading of the school and whatever the command writes, up to the return.
    drives.provision();
    School school = read_school(drives, choices.data_path);
    if (school.recovery == journal::Recovery::Dropped)
        environment.err << journal::dropped_line(school.profile.data_path) << '\n';
    // When the table itself goes to standard output, the location line moves to the error stream,
    // so a redirected CSV holds nothing but the table. `export students` therefore reports its
    // location on the error stream, `export students -o plan.csv` on the normal one. `classes
    // --print` without -o writes no sheet and keeps the normal stream too.
    bool sheet_on_standard_output = (commands.export_sheet->parsed() || commands.classes->parsed()) && !choices.print &&
                                    (!choices.output || is_standard_output(*choices.output));
    (sheet_on_standard_output ? environment.err : environment.out) << location_line(school, environment.root) << "\n";
    // Must be asked before the end of this function, since a command that nobody claims falls
    // through to optimum.
    if (std::optional<int> code = office.run(drives, school, environment.clock.now(), environment.out, environment.err))
        return *code;

    if (commands.history->parsed()) {
        list_steps(drives, school, environment.out);
        return 0;
    }
    if (commands.undo->parsed()) {
        undo_steps(drives, school, {.steps = choices.steps, .dry_run = choices.dry_run, .at = environment.clock.now()},
                   environment.out);
        return 0;
    }
    if (commands.import_students->parsed() || commands.import_projects->parsed()) {
        ImportOptions options{.file = choices.file,
                              .encoding = encoding_named(choices.encoding),
                              .sheet = choices.sheet,
                              .skip_bad = choices.skip_bad,
                              .accept_grades = choices.accept_grades,
                              .strict = choices.strict,
                              .at = environment.clock.now()};
        // The importers decide on the exit code themselves, so it is passed on instead of a fixed
        // 0.
        return commands.import_students->parsed()
                   ? import_students(drives, school, options, environment.out, environment.err)
                   : import_projects(drives, school, options, environment.out, environment.err);
    }
    if (commands.export_sheet->parsed()) {
        // The check on WAS leaves three words, so the last branch means the allocation.
        Sheet sheet = choices.what == "students"   ? students_sheet(school)
                      : choices.what == "projects" ? projects_sheet(school)
                                                   : allocation_sheet(school);
        write_sheet(sheet, sheet_format(choices), output_file(choices), environment.out);
        return 0;
    }
    if (commands.classes->parsed()) {
        ClassTable table = class_table(school);
        // --print alone prints the list and writes no sheet. With -o the same table is printed
        // first and then written as well; if printing fails, the Refusal leaves here and no file
        // is written.
        if (choices.print) {
            print_job(environment, class_table_job(school, table));
            environment.out << "Die Tabelle ist gedruckt.\n";
            if (!choices.output) return 0;
        }
        write_sheet(class_sheet(school, table), sheet_format(choices), output_file(choices), environment.out);
        return 0;
    }
    // Only optimum can be left: the parser demands a command, and the others have returned above.
    // A new command needs its own test before this point, or it would run the optimum.
    OptimumOptions options;
    // Dereferenced without a test because run_tool has parsed the same text before and ended with
    // a usage error if it was malformed.
    options.costs = *parse_costs(choices.costs);
    options.minimums = choices.minimums;
    options.time_limit = choices.time_limit;
    options.free_all = choices.free_all;
    options.only_unplaced = choices.only_unplaced;
    options.write = choices.write;
    options.yes = choices.yes;
    options.at = environment.clock.now();
    // The only command that is handed the input stream, for the question before saving that --yes
    // leaves out.
    return run_optimum(drives, school, options, environment.out, environment.err, environment.in);
}

}  // namespace

// Works in two stages, each with its own handlers. Trouble with the arguments ends in kUsage
// before any drive is touched; trouble while the command runs ends in 1. A command that returns
// normally decides on its code itself, so 1 can also be a result, as with check.
int run_tool(const std::vector<std::string>& args, ToolEnvironment& environment) {
    CLI::App app(
        "Austausch mit Tabellenkalkulationen, Prüfung vor der Zuteilung, Sortierung, Klassentabelle und "
        "bestmögliche Zuteilung",
        "selvatrix-tool");
    Choices choices;
    Commands commands = define_commands(app, choices);
    // After define_commands, which creates the `import` that "wishes" is added to. Like choices,
    // this object is written to by the parser and has to stay in place.
    OfficeCommands office(app, *commands.import);
    use_german_help(app);
    // The program's options may also follow a subcommand.
    std::vector<CLI::App*> commands_left = app.get_subcommands({});
    // Walks the whole tree with a stack, because every level has to pass unknown options up. In
    // `round open --path ...` the option goes from open to round and from there to the program, so
    // both need fallthrough.
    while (!commands_left.empty()) {
        CLI::App* command = commands_left.back();
        commands_left.pop_back();
        command->fallthrough();
        for (CLI::App* inner : command->get_subcommands({})) commands_left.push_back(inner);
    }
    try {
        // CLI11 expects the vector back to front. The first argument is the program's name and so
        // the last one here, where it is cut off; an empty list has nothing to cut.
        // {"selvatrix-tool", "undo", "--steps", "2"} becomes {"2", "--steps", "undo"}.
        std::vector<std::string> reversed(args.rbegin(), args.rend() - (args.empty() ? 0 : 1));
        app.parse(reversed);
        // Thrown as a CLI11 error inside this try, so it is reported like the parser's own errors
        // and ends in kUsage. Only a called optimum is checked.
        if (commands.optimum->parsed() && !parse_costs(choices.costs))
            throw CLI::ValidationError("--costs",
                                       "drei oder vier ganze Zahlen ab 0, durch Kommas getrennt, z.B. 0,1,3,5");
        // Concerns two options at once, so it waits until both are parsed. `export students
        // --format xlsx` fails here; with `-o plan.xlsx` it passes.
        if (commands.export_sheet->parsed() || commands.classes->parsed())
            if (sheet_format(choices) == SheetFormat::Xlsx && !choices.output)
                throw CLI::ValidationError("--format", "xlsx braucht eine Zieldatei (-o)");
    } catch (const CLI::Success& help) {
        // A request for help arrives as an exception too. Success derives from ParseError, so this
        // handler has to come first, or --help would be reported as a usage error.
        return app.exit(help, environment.out, environment.err);
    } catch (const CLI::ParseError& error) {
        environment.err << "selvatrix-tool: " << german_failure(app, error) << "\nMehr dazu: selvatrix-tool --help\n";
        return kUsage;
    }
    try {
        return run_command(commands, office, choices, environment);
    } catch (const Refusal& refusal) {
        environment.err << "selvatrix-tool: " << refusal.what() << "\n";
    } catch (const RootBusy& busy) {
        environment.err << "selvatrix-tool: " << busy.what() << "\n";
    } catch (const DosError& error) {
        // A DosError gets its words from dos_error_text, not from what(), hence a handler of its
        // own ahead of the general one.
        environment.err << "selvatrix-tool: " << dos_error_text(error) << "\n";
    } catch (const std::exception& failure) {
        environment.err << "selvatrix-tool: " << failure.what() << "\n";
    }
    // Reached only through one of the handlers above, since the try block itself returns.
    return 1;
}
