/*
 * Reports how a round stands: its state, the wishes made per class and the demand per project, all
 * computed from the loaded Round. On request it also prints the lists of those who have not chosen
 * yet. That printing comes last, so a printer failure ends the command only after the whole report
 * is out.
 */
#include <iomanip>

#include "printer/job_finishing.h"
#include "round/not_yet_chosen.h"
#include "round/progress.h"
#include "round/round.h"
#include "round/round_time.h"
#include "text/cp437.h"
#include "tool/round/round_commands.h"
#include "tool/school/refusal.h"

namespace {

// The order of the tests matters, as the first that applies decides: a closed round is reported as
// closed even though its deadline may have passed too, and an early end is told apart from a
// deadline that ran out.
std::string state_line(const Round& round, const DateTime& now) {
    if (round.closed()) return "abgeschlossen (die Wünsche sind im Datenverzeichnis)";
    if (round.log().ended) return "beendet, noch nicht abgeschlossen (selvatrix-tool round close)";
    if (!round.accepting(now)) return "Wahlschluss vorbei, noch nicht abgeschlossen (selvatrix-tool round close)";
    return "offen bis " + shown_deadline(round.deadline());
}

void print_missing_lists(RoundRun& run, const Round& round) {
    Printer printer(run.root, run.clock, run.faults);
    // The caller's handling of finished jobs has to be set up before the first list is printed.
    if (run.finish_jobs) run.finish_jobs(printer);
    std::vector<std::filesystem::path> jobs;
    try {
        jobs = print_not_yet_chosen(round, printer, run.clock.now());
    } catch (const DosError& error) {
        // A device fault is how the missing LPT1 folder shows itself, so it gets a message the
        // user can act on.
        throw Refusal(error.number == dos::kDeviceFault ? "Der Drucker ist ausgeschaltet (es gibt keinen Ordner LPT1)."
                                                        : std::string(error.what()));
    }
    if (jobs.empty()) {
        run.out << "Alle haben gewählt; es gibt keine Liste zu drucken.\n";
        return;
    }
    run.out << "Gedruckt: " << jobs.size() << (jobs.size() == 1 ? " Liste" : " Listen")
            << " »noch nicht gewählt«, eine je Klasse.\n";
    // Checked after the count is reported: the lists were printed, but a job whose files or
    // sending failed still turns the run into a failure.
    if (!printer.unfinished().empty())
        throw Refusal("LPT1: PDF und Text zu einer Liste oder das Senden an den Drucker misslangen. " +
                      printer.failure_reason());
}

}  // namespace

int round_status(RoundRun& run, bool missing, bool print) {
    // Loads without repair because this command holds no round lock: cutting the log could collide
    // with a process that is writing to it. A torn last line is only reported further down.
    Round round = Round::load(run.root, LogRepair::None);
    const Snapshot& snapshot = round.snapshot();
    const DateTime now = run.clock.now();
    std::ostream& out = run.out;
    out << "Wahlrunde für " << cp437::to_utf8(snapshot.data_path) << ": " << state_line(round, now) << "\n"
        << "Adresse: " << snapshot.site() << "\n";
    std::vector<ClassProgress> classes = class_progress(round);
    int chosen = 0;
    for (const ClassProgress& progress : classes) chosen += progress.chosen;
    out << "Gewählt: " << chosen << " von " << snapshot.students.size() << "\n";
    for (const ClassProgress& progress : classes) {
        out << "  " << cp437::to_utf8(progress.class_label) << ": " << progress.chosen << " von " << progress.students
            << " gewählt\n";
        // Without the option only the counts per class appear; with it the names follow under
        // their class.
        if (!missing) continue;
        for (const RoundStudent* student : progress.missing) out << "      " << cp437::to_utf8(student->name()) << "\n";
    }
    out << "Nachfrage (Erst-, Zweit-, Drittwünsche; Minimum bis Maximum):\n";
    for (const ProjectDemand& demand : project_demand(round)) {
        const RoundProject& p = *demand.project;
        out << std::setw(5) << p.number << "  " << cp437::to_utf8(p.topic) << ": " << demand.first << ", "
            << demand.second << ", " << demand.third << " (" << p.minimum << " bis " << p.maximum << ")";
        // Only first wishes count for this hint: with a minimum of 8, a project with 5 first and
        // 10 second wishes is marked.
        if (demand.first < p.minimum) out << " – weniger Erstwünsche als das Minimum";
        out << "\n";
    }
    if (round.log().torn_tail)
        out << "Die letzte Zeile des Protokolls ist unvollständig und zählt nicht (ein Absturz beim Schreiben); "
               "der nächste Start von selvatrix-web entfernt sie.\n";
    if (print) print_missing_lists(run, round);
    return 0;
}
