/*
 * Ends an online round by carrying its wishes over into the school's student records. A plan is
 * first computed from the round and the school as read, sorting the students who wished into those
 * taken and those left out for one of three reasons. The write, the report and the list of
 * students without wishes all work from that same plan, so a dry run reports the same figures as a
 * real one. Only after the wishes are written is the round recorded as closed and are the code
 * slips removed.
 */
#include <map>
#include <set>

#include "data/data_files.h"
#include "files/root_lock.h"
#include "round/code_slips.h"
#include "round/round.h"
#include "round/round_folder.h"
#include "text/cp437.h"
#include "tool/round/round_commands.h"
#include "tool/round/round_matching.h"
#include "tool/school/one_change.h"

namespace {

// The record number counts from 1. The wishes hold the school's present project numbers, already
// mapped from those of the round.
struct Taken {
    int record;
    Wishes wishes;
};

// What the close does with each student of the round.
struct ClosePlan {
    std::vector<Taken> taken;
    int new_holders = 0;  // taken students whose records had no wishes
    // A student of the round who wished in time lands in exactly one of these lists or in the
    // taken ones, by the first reason that applies.
    std::vector<std::string> unmatched, project_gone, teacher_kept;
};

// "Müller, Anna (7c)".
std::string listed_name(const RoundStudent& student) {
    return cp437::to_utf8(trim_right(student.surname) + ", "_cp + trim_right(student.first_name)) + " (" +
           cp437::to_utf8(student.class_label()) + ")";
}

// Brings a record into the form of the wishes kept at the opening, so that the two can be
// compared.
Wishes wishes_of(const StudentRecord& record) {
    return {record.wish(1), record.wish(2), record.wish(3)};
}

ClosePlan close_plan(const Round& round, const School& school, bool online_wins) {
    ClosePlan plan;
    std::set<int> records_taken;
    for (const auto& [number, wish] : round.wishes_in_time()) {
        const RoundStudent* student = round.snapshot().student(number);
        if (!student) continue;  // the server takes no wish of a student outside the round
        std::optional<int> record = matched_student(school, *student);
        // Two students of the round may match the same record. The first one claims it, even if a
        // later check drops him, and the second is listed as unmatched, so no record is written
        // twice.
        if (!record || !records_taken.insert(*record).second) {
            plan.unmatched.push_back(listed_name(*student));
            continue;
        }
        Wishes mapped;
        std::string gone;
        for (int choice = 1; choice <= 3; ++choice) {
            const RoundProject* project = round.snapshot().project(wish.wishes[choice]);
            std::optional<int> now = project ? matched_project(school, *project) : std::nullopt;
            // The loop goes on after a missing project so that the message names them all, by
            // topic where the round knows the project and else by number, as in "»Chor«, Projekt
            // 12".
            if (!now) {
                gone += (gone.empty() ? "" : ", ") + (project ? "»" + cp437::to_utf8(project->topic) + "«"
                                                              : "Projekt " + std::to_string(wish.wishes[choice]));
                continue;
            }
            (choice == 1 ? mapped.first : choice == 2 ? mapped.second : mapped.third) = *now;
        }
        // One missing project drops all three wishes; a partial set is never taken. This comes
        // before the comparison with the opening, so online_wins does not help here.
        if (!gone.empty()) {
            plan.project_gone.push_back(listed_name(*student) + ": " + gone);
            continue;
        }
        const StudentRecord& current = school.students[static_cast<std::size_t>(*record - 1)];
        // A record that differs from the opening was changed during the round. With 3, 0, 0 at the
        // opening and 5, 0, 0 now, the 5 stays unless online_wins is set; an unchanged record
        // always takes the online wishes.
        if (wishes_of(current) != student->at_opening && !online_wins) {
            plan.teacher_kept.push_back(listed_name(*student));
            continue;
        }
        plan.taken.push_back({*record, mapped});
        // Looks at the record as it was before the close, since a student who already had wishes
        // must not raise the counter again.
        if (!current.has_wishes()) ++plan.new_holders;
    }
    return plan;
}

// As the wish form writes them: the student record, and the wishes counter
// where students are new to wishes.
void write_wishes(Drives& drives, const School& school, const ClosePlan& plan, DateTime at) {
    history::Step step{
        .name = cp437::from_utf8("Online-Wünsche übernommen (" + std::to_string(plan.taken.size()) + " Schüler)"),
        .program = "selvatrix-tool",
        .at = at};
    // Records and counter go into the same change, so that the counter keeps in step with the
    // students who have wishes.
    write_in_one_change(drives, school, step, [&](DataChange& change) {
        RecordFile students = student_file(change);
        for (const Taken& taken : plan.taken) {
            // Starts from a copy of the whole record, because all its bytes are written back and
            // the other fields must keep their values.
            StudentRecord record = school.students[static_cast<std::size_t>(taken.record - 1)];
            record.set_wishes(taken.wishes.first, taken.wishes.second, taken.wishes.third);
            students.write(taken.record, record.bytes());
        }
        if (plan.new_holders > 0) {
            RecordFile counters = counter_file(change);
            // Counts up from the value read with the records: 120 with wishes and 4 new holders
            // give 124, however many students were taken.
            write_counter(counters, Counter::Wishes, school.counters.wishes + plan.new_holders);
        }
    });
}

// Per class the round's students who end without wishes.
std::map<Text, std::vector<std::string>> without_wishes(const Round& round, const School& school,
                                                        const ClosePlan& plan) {
    // The school in memory still holds the records from before the write, so the taken ones have
    // to be counted in from the plan.
    std::set<int> taken;
    for (const Taken& t : plan.taken) taken.insert(t.record);
    std::map<Text, std::vector<std::string>> classes;
    for (const RoundStudent& student : round.snapshot().students) {
        std::optional<int> record = matched_student(school, student);
        // A student without a matching record counts as without wishes. One who was left out but
        // has older wishes on his record does not.
        bool has_wishes =
            record && (taken.count(*record) || school.students[static_cast<std::size_t>(*record - 1)].has_wishes());
        if (!has_wishes)
            classes[student.class_label()].push_back(
                cp437::to_utf8(trim_right(student.surname) + ", "_cp + trim_right(student.first_name)));
    }
    return classes;
}

void list_lines(std::ostream& out, const std::string& heading, const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    out << heading << "\n";
    for (const std::string& line : lines) out << "  " << line << "\n";
}

// The counter alone is not relied on: with a counter of 0, a single student with a project still
// counts as an allocation.
bool allocation_exists(const School& school) {
    if (school.counters.allocated > 0) return true;
    for (const StudentRecord& student : school.students)
        if (student.allocated_project() > 0) return true;
    return false;
}

}  // namespace

int close_round(RoundRun& run, bool dry_run, bool online_wins) {
    Drives drives(run.root, run.faults);
    RootLock lock(run.root);
    drives.provision();
    RoundLock round_lock(run.root);
    // A dry run asks for no repair of the log, as it is not meant to change the round.
    Round round = Round::load(run.root, dry_run ? LogRepair::None : LogRepair::CutTornTail);
    // A repeated close stops here, before it could write the online wishes over later edits in the
    // records.
    if (round.closed())
        throw Refusal("Die Wahlrunde ist schon abgeschlossen; ihre Wünsche stehen im Datenverzeichnis.");
    School school = read_school(drives, cp437::to_utf8(round.snapshot().data_path));
    ClosePlan plan = close_plan(round, school, online_wins);

    std::ostream& out = run.out;
    if (dry_run) out << "Probelauf: es wird nichts geschrieben.\n";
    // With nobody taken there is no step to write, but the round is still closed below. If the
    // write throws, the end is not recorded and the round stays open.
    if (!dry_run && !plan.taken.empty()) write_wishes(drives, school, plan, run.clock.now());
    out << (dry_run ? "Zu übernehmen: " : "Übernommen: ") << plan.taken.size()
        << " Schüler mit ihren Online-Wünschen, davon " << plan.new_holders << " erstmals mit Wünschen.\n";
    if (allocation_exists(school))
        out << "Eine Zuteilung besteht; sie bleibt unverändert. Für die neuen Wünsche in SELVA-TRIX »Neue Zuteilung "
               "starten«.\n";
    std::map<Text, std::vector<std::string>> missing = without_wishes(round, school, plan);
    if (!missing.empty()) {
        out << "Ohne Wünsche (bitte im Wunschformular nachtragen):\n";
        for (const auto& [label, names] : missing) {
            out << "  " << cp437::to_utf8(label) << ":";
            for (std::size_t i = 0; i < names.size(); ++i) out << (i == 0 ? " " : "; ") << names[i];
            out << "\n";
        }
    }
    list_lines(out, "Nicht zuzuordnen (im Datenverzeichnis nicht eindeutig zu finden):", plan.unmatched);
    list_lines(out,
               "Nicht übernommen, weil ein gewähltes Projekt gelöscht oder nicht eindeutig ist:", plan.project_gone);
    list_lines(out,
               "Im Wunschformular während der Runde geändert; diese Wünsche bleiben (--online-wins nähme die "
               "Online-Wünsche):",
               plan.teacher_kept);
    // A dry run has given the full report by now and leaves before the round is ended.
    if (dry_run) return 0;

    // The end is recorded before the slips go, so a failure to record it leaves them in place for
    // the round that is still open.
    round.record_end(RoundEnd::Closed, run.clock.now());
    int removed = remove_code_slips(run.root);
    out << "Die Wahlrunde ist abgeschlossen: der Server nimmt keine Wünsche mehr an. Codezettel entfernt (" << removed
        << " Dateien).\n";
    return 0;
}
