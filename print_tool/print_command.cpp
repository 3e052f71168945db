/*
 * Parses the command line, works out which jobs to render, and renders and optionally sends them
 * one by one. Named jobs are taken as given; with none named, the LPT1 folder is searched for jobs
 * lacking an output. The send command is read once before the first job, and trouble with it or
 * with a single job is reported on stderr and turns the exit code to 1 while the remaining jobs
 * still run. Wrong usage travels as its own exception type and ends in exit code 2.
 */
#include "print_tool/print_command.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "files/drives.h"
#include "files/open_folder.h"
#include "printer/render_job.h"
#include "printer/send_command.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "Aufruf: selvatrix-print [OPTIONEN] [AUFTRAG...]\n"
    "\n"
    "Setzt Druckaufträge von SELVA-TRIX neben sich als PDF und Text: aus\n"
    "JOB-....PRN werden JOB-....pdf (A4, wie die Liste auf Papier aussieht) und\n"
    "JOB-....txt (Text in UTF-8). Die Auftragsdateien bleiben, wie sie sind.\n"
    "Ohne AUFTRAG wird jeder Auftrag im Druckerordner LPT1 der Laufwerkswurzel\n"
    "gesetzt, dem sein PDF oder sein Text fehlt. Eine Auftragsdatei, die ein\n"
    "Verweis (Link) ist, wird nicht gesetzt.\n"
    "\n"
    "Optionen:\n"
    "  --width N     die Zeilenbreite des Druckers: längere Zeilen werden\n"
    "                umbrochen wie auf dem Drucker (1 bis 255; sonst 132, die\n"
    "                Breite, die jede Liste mit mehr als 80 Spalten einstellt)\n"
    "  --send        jedes PDF auch mit dem Befehl aus printer.conf in der\n"
    "                Laufwerkswurzel senden (eine Zeile wie: send = lp -d NAME)\n"
    "  --root ORDNER die Laufwerkswurzel (sonst $SELVATRIX_ROOT, sonst\n"
    "                ${XDG_DATA_HOME:-~/.local/share}/selvatrix)\n"
    "  -h, --help    dieser Text\n"
    "\n"
    "Exit-Status: 0 jeder Auftrag gesetzt (und gesendet), 1 ein Auftrag ließ sich\n"
    "nicht lesen, setzen oder senden, 2 falscher Aufruf.\n";

struct Options {
    int width = 132;
    bool send = false;
    fs::path root;
    std::vector<fs::path> jobs;
    bool help = false;
};

// Not derived from std::exception, so the catch blocks in run_print_command can tell wrong usage
// (exit 2) from a failure while working (exit 1).
struct UsageError {
    std::string message;
};

// The whole text must be the number: for "80x" stoi stops at used = 2 while the size is 3, so it
// is refused. Text without digits or beyond the range of int throws inside stoi and ends in the
// same UsageError.
int parse_width(const std::string& text) {
    std::size_t used = 0;
    int width = 0;
    try {
        width = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size() || width < 1 || width > 255)
        throw UsageError{"--width braucht eine Zahl von 1 bis 255, nicht »" + text + "«"};
    return width;
}

Options parse(int argc, char** argv) {
    Options options;
    bool only_jobs = false;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it again as a job or option.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw UsageError{argument + " braucht einen Wert"};
            return argv[++i];
        };
        // A lone "-" and an empty argument count as jobs. After "--" everything does, which lets a
        // job's name begin with a dash.
        if (only_jobs || argument.empty() || argument[0] != '-' || argument == "-")
            options.jobs.emplace_back(argument);
        else if (argument == "--")
            only_jobs = true;
        else if (argument == "-h" || argument == "--help")
            options.help = true;
        else if (argument == "--send")
            options.send = true;
        else if (argument == "--width")
            options.width = parse_width(value());
        else if (argument.rfind("--width=", 0) == 0)
            options.width = parse_width(argument.substr(8));
        else if (argument == "--root")
            options.root = value();
        else if (argument.rfind("--root=", 0) == 0)
            options.root = argument.substr(7);
        else
            throw UsageError{"unbekannte Option " + argument};
    }
    // Set after the loop, so an empty value such as "--root=" also falls back to the default.
    if (options.root.empty()) options.root = Drives::default_root();
    return options;
}

// The jobs of the printer folder that lack their PDF or their text, oldest first.
std::vector<fs::path> unrendered_jobs(const fs::path& root) {
    fs::path folder = root / "LPT1";
    if (!fs::is_directory(folder)) throw std::runtime_error("Es gibt keinen Druckerordner " + folder.string());
    std::vector<fs::path> jobs;
    // symlink_status looks at the name itself, so a link counts as present even when its target is
    // gone.
    auto missing = [](const fs::path& file) { return !fs::exists(fs::symlink_status(file)); };
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        RenderedJob files = rendered_files(entry.path());
        if (entry.path().extension() == ".PRN" && (missing(files.pdf) || missing(files.text)))
            jobs.push_back(entry.path());
    }
    // directory_iterator gives no fixed order; sorting by path makes the order repeatable.
    std::sort(jobs.begin(), jobs.end());
    return jobs;
}

// True when the job was rendered (and sent, where asked).
bool print_job(const fs::path& job, const Options& options, const std::vector<std::string>& command) {
    const bool complete = options.jobs.empty();  // a job found in the folder gets what it lacks
    try {
        if (!fs::exists(fs::symlink_status(job)))
            throw std::runtime_error("Es gibt keine Auftragsdatei " + job.string());
        RenderedJob files = render_job(job, options.width, {.keep_present = complete});
        std::printf("%s -> %s, %s\n", job.c_str(), files.pdf.filename().c_str(), files.text.filename().c_str());
        if (options.send) {
            send_pdf(command, files.pdf, OpenFolder(options.root / "LPT1"));
            std::printf("%s gesendet\n", files.pdf.c_str());
        }
        return true;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "selvatrix-print: %s\n", error.what());
        return false;
    }
}

int run(const Options& options) {
    std::vector<std::string> command;
    bool all_done = true;
    if (options.send) {
        // A printer.conf it cannot read says why, and the jobs are rendered all the same.
        try {
            command = send_command(options.root);
            if (command.empty())
                throw std::runtime_error("--send braucht eine Zeile »send = BEFEHL« in " +
                                         (options.root / kPrinterSettingsFile).string());
        } catch (const std::runtime_error& error) {
            std::fprintf(stderr, "selvatrix-print: %s; es wird nichts gesendet\n", error.what());
            // A missing send line is only printed; a refused settings file is also logged,
            // provided LPT1 exists.
            if (dynamic_cast<const SettingsRefused*>(&error) != nullptr && fs::is_directory(options.root / "LPT1"))
                log_line(OpenFolder(options.root / "LPT1"), error.what());
            all_done = false;
        }
    }
    // The copy has send switched off when no usable command was found, so print_job renders
    // without sending; all_done is already false if sending was asked for.
    Options rendering = options;
    rendering.send = !command.empty();
    std::vector<fs::path> jobs = options.jobs.empty() ? unrendered_jobs(options.root) : options.jobs;
    if (jobs.empty())
        std::printf("Jeder Auftrag in %s hat schon sein PDF und seinen Text.\n", (options.root / "LPT1").c_str());
    // print_job stands left of && so that it still runs after an earlier job has failed.
    for (const fs::path& job : jobs) all_done = print_job(job, rendering, command) && all_done;
    return all_done ? 0 : 1;
}

}  // namespace

int run_print_command(int argc, char** argv) {
    try {
        // Parsing finishes before help is looked at, so an unknown option beside --help still ends
        // in exit code 2.
        Options options = parse(argc, argv);
        if (options.help) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        return run(options);
    } catch (const UsageError& error) {
        std::fprintf(stderr, "selvatrix-print: %s\nMehr dazu: selvatrix-print --help\n", error.message.c_str());
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "selvatrix-print: %s\n", error.what());
        return 1;
    }
}
