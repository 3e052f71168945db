/*
 * Gives each student of a closed round the project now allocated in the data directory and writes
 * these results into the round's folder. The locks are taken from the outside in: drive root,
 * round, then the data directory within read_school. Students are found again through
 * matched_student, since records may have moved since the opening.
 */
#include "files/root_lock.h"
#include "round/results.h"
#include "round/round.h"
#include "round/round_folder.h"
#include "text/cp437.h"
#include "tool/round/round_commands.h"
#include "tool/round/round_matching.h"
#include "tool/school/refusal.h"
#include "tool/school/wish_rank.h"

int publish_round(RoundRun& run) {
    Drives drives(run.root, run.faults);
    RootLock lock(run.root);
    drives.provision();
    RoundLock round_lock(run.root);
    Round round = Round::load(run.root, LogRepair::CutTornTail);
    if (!round.closed())
        throw Refusal(
            "Die Wahlrunde ist noch nicht abgeschlossen: erst »selvatrix-tool round close«, dann die "
            "Zuteilung in SELVA-TRIX.");
    School school = read_school(drives, cp437::to_utf8(round.snapshot().data_path));
    Results results;
    int placed = 0, unmatched = 0;
    for (const RoundStudent& student : round.snapshot().students) {
        std::optional<int> record = matched_student(school, student);
        if (!record) ++unmatched;
        // The matched number counts from 1, hence the minus one. A student without a match is
        // treated like one without a project: both get an empty result, so every student of the
        // round has an entry.
        int project = record ? allocated_project(school, school.students[static_cast<std::size_t>(*record - 1)]) : 0;
        if (project == 0) {
            results[student.number] = {};
            continue;
        }
        const ProjectRecord& p = school.project(project);
        results[student.number] = {project, trim_right(p.topic), trim_right(p.leader)};
        ++placed;
    }
    // Thrown before write_results, so results published earlier are not overwritten by a set of
    // empty ones.
    if (placed == 0)
        throw Refusal(
            "Es ist noch niemand zugeteilt: erst in SELVA-TRIX »Neue Zuteilung starten«, dann "
            "veröffentlichen.");
    write_results(round.folder(), results);
    // The second number includes the unmatched: of 100 students with 90 placed and 3 unmatched, it
    // reports 90 with and 10 without, then the 3 separately.
    run.out << "Veröffentlicht: " << placed << " Schüler mit Projekt, "
            << round.snapshot().students.size() - static_cast<std::size_t>(placed) << " ohne.\n";
    if (unmatched > 0)
        run.out << unmatched
                << " Schüler der Runde sind im Datenverzeichnis nicht mehr eindeutig zu finden; sie sehen »noch kein "
                   "Projekt«.\n";
    run.out << "Mit selvatrix-web sieht nun jeder Schüler mit seinem Code sein Projekt.\n";
    return 0;
}
