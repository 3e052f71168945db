/*
 * Turns the command's options and the school's data into a new wish round. open_round takes the
 * root lock, makes sure no round exists yet, reads the school and has snapshot_of check the
 * options and freeze projects and students into a Snapshot. create_round then stores that snapshot
 * and yields the codes, from which the slips are printed. Refusals about options, classes or
 * projects come before create_round, so they leave no round behind; if the slips fail afterwards,
 * the new round folder is removed again.
 */
#include <algorithm>
#include <charconv>
#include <set>

#include "data/class_label.h"
#include "data/data_files.h"
#include "data/hint_text.h"
#include "files/root_lock.h"
#include "round/code_slips.h"
#include "round/round.h"
#include "round/round_folder.h"
#include "round/round_time.h"
#include "text/cp437.h"
#include "tool/round/round_commands.h"
#include "tool/school/refusal.h"
#include "tool/school/school.h"

namespace fs = std::filesystem;

namespace {

// Cuts at commas, strips blanks around each piece and drops pieces that end up empty: "5a, ,5b,"
// gives {"5a", "5b"}, and an empty text gives an empty list.
std::vector<std::string> comma_list(const std::string& text) {
    std::vector<std::string> items;
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t end = text.find(',', at);
        if (end == std::string::npos) end = text.size();
        std::string item = text.substr(at, end - at);
        item.erase(0, item.find_first_not_of(' '));
        item.erase(item.find_last_not_of(' ') + 1);
        if (!item.empty()) items.push_back(item);
        at = end + 1;
    }
    return items;
}

// "192.168.1.5:8080", "schule-pc.local:80" or "[fd00::5]:8080": a host the
// slips can name and a port; never every interface.
std::string checked_address(const std::string& text) {
    const std::string refusal = "--listen: bitte Adresse und Port des Rechners angeben, z.B. 192.168.1.5:8080.";
    // The last colon separates the port, because a bracketed IPv6 host has colons of its own.
    // "fd00::5" without brackets splits into host "fd00:" and port "5" and is refused below, since
    // a colon is allowed only inside brackets.
    std::size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) throw Refusal(refusal);
    std::string host = text.substr(0, colon), port = text.substr(colon + 1);
    int number = 0;
    auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
    // from_chars stops at the first character that is no digit, so the end must be compared as
    // well: "80x" parses as 80 but stops short of the end and is refused. An empty port is an
    // error of its own.
    if (error != std::errc() || end != port.data() + port.size() || number < 1 || number > 65535)
        throw Refusal(refusal);
    bool bracketed = host.size() > 2 && host.front() == '[' && host.back() == ']';
    const std::string allowed = bracketed ? "0123456789abcdefABCDEF:.[]"
                                          : "0123456789abcdefghijklmnopqrstuvwxyz"
                                            "ABCDEFGHIJKLMNOPQRSTUVWXYZ.-";
    if (host.find_first_not_of(allowed) != std::string::npos) throw Refusal(refusal);
    if (host == "0.0.0.0" || host == "[::]")
        throw Refusal("--listen: " + host + " hieße alle Netze des Rechners; bitte die Adresse im Schulnetz angeben.");
    return host + ":" + port;
}

// Returns the numbers sorted and without duplicates, "7,3,7" giving {3, 7}; snapshot_of relies on
// the order for its binary search. A single item that is no existing project number refuses the
// whole list.
std::vector<int> reserved_projects(const School& school, const std::string& text) {
    std::vector<int> numbers;
    for (const std::string& item : comma_list(text)) {
        int number = 0;
        auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), number);
        if (error != std::errc() || end != item.data() + item.size() || number < 1 || number > school.counters.projects)
            throw Refusal("--reserved: " + item + " ist keine Projektnummer (1 bis " +
                          std::to_string(school.counters.projects) + ").");
        numbers.push_back(number);
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

Text first_hint_line(Drives& drives, const School& school) {
    try {
        std::string bytes = drives.read_whole_file(school.file(data_file::kHintText));
        // A file shorter than the hint line is fine here: substr then takes what there is.
        return trim_right(hint_line(std::string_view(bytes).substr(0, data_file::kHintLineLength)));
    } catch (const DosError& error) {
        // A missing hint file just means an empty hint line; other failures must not pass for one
        // and go on to the caller.
        if (error.number == dos::kFileNotFound) return {};
        throw;
    }
}

// Only reads and checks, so a Refusal thrown here leaves nothing to undo. Student and project
// numbers in the result are record numbers counted from 1; matched_student later starts from them.
Snapshot snapshot_of(Drives& drives, const School& school, const OpenRoundOptions& options, const DateTime& now) {
    Snapshot snapshot;
    snapshot.data_path = school.profile.data_path;
    snapshot.header_line = school.profile.header_line;
    snapshot.hint_line = first_hint_line(drives, school);
    snapshot.address = checked_address(options.listen);
    std::optional<DateTime> deadline = parse_deadline(options.deadline);
    if (!deadline) throw Refusal("--deadline: bitte als \"JJJJ-MM-TT HH:MM\" angeben, z.B. \"2027-01-20 18:00\".");
    // The deadline must be strictly later than now; a deadline equal to the opening time is
    // refused too.
    if (!earlier(now, *deadline)) throw Refusal("--deadline: der Wahlschluss liegt nicht in der Zukunft.");
    snapshot.opened = now;
    snapshot.deadline = *deadline;
    snapshot.same_allowed = options.same_allowed;
    snapshot.https = options.https;
    snapshot.project_count = school.counters.projects;
    snapshot.reserved = reserved_projects(school, options.reserved);
    for (int number = 1; number <= school.counters.projects; ++number) {
        const ProjectRecord& p = school.project(number);
        // Each project ends up in exactly one of the lists reserved, closed or projects. The
        // reserved test comes first, so a reserved project with maximum 0 is not listed as closed
        // as well.
        if (std::binary_search(snapshot.reserved.begin(), snapshot.reserved.end(), number)) continue;
        if (p.maximum() == 0) {
            snapshot.closed.push_back(number);
            continue;
        }
        snapshot.projects.push_back({.number = number,
                                     .topic = trim_right(p.topic),
                                     .leader = trim_right(p.leader),
                                     .lowest_grade = p.lowest_grade(),
                                     .highest_grade = p.highest_grade(),
                                     .minimum = p.minimum(),
                                     .maximum = p.maximum()});
    }
    if (snapshot.projects.empty()) throw Refusal("Es gibt kein Projekt, das online gewählt werden kann.");

    std::set<Text> wanted, found;
    // Both sides are compared in CP437 and upper case, so "5a" on the command line finds a class
    // stored as "5A". The set also swallows classes named twice.
    for (const std::string& label : comma_list(options.classes)) wanted.insert(upper_ascii(cp437::from_utf8(label)));
    for (std::size_t s = 0; s < school.students.size(); ++s) {
        const StudentRecord& record = school.students[s];
        Text label = upper_ascii(record.class_label());
        if (!options.all && !wanted.count(label)) continue;
        found.insert(label);
        snapshot.students.push_back(
            {.number = static_cast<int>(s) + 1,
             .surname = record.surname,
             .first_name = record.first_name,
             .class_field = record.class_field,
             .grade = student_grade(record.class_field, school.profile.lowest_grade, school.profile.highest_grade),
             .at_opening = {record.wish(1), record.wish(2), record.wish(3)}});
    }
    // One class without students stops the opening, so a mistyped name cannot silently leave a
    // class out. With --all the wanted set is empty and this loop does nothing.
    for (const Text& label : wanted)
        if (!found.count(label))
            throw Refusal("--classes: die Klasse " + cp437::to_utf8(label) + " hat keine Schüler.");
    if (snapshot.students.empty()) throw Refusal("Es gibt keine Schüler für die Wahlrunde.");
    return snapshot;
}

std::string lpt1_name(const fs::path& file) {
    return "LPT1\\" + file.filename().string();
}

}  // namespace

int open_round(RoundRun& run, const OpenRoundOptions& options) {
    // Refuses both options together as well as neither: the two sides are equal exactly when --all
    // and a class list are both given or both missing.
    if (options.all == !options.classes.empty()) throw Refusal("Bitte entweder --classes 5a,5b oder --all angeben.");
    Drives drives(run.root, run.faults);
    // Held until the function returns, so the test for an existing round and the creation of the
    // new one cannot be split by another command that takes this lock.
    RootLock lock(run.root);
    drives.provision();
    if (round_exists(run.root))
        throw Refusal("Auf diesem Laufwerk gibt es schon eine Wahlrunde; erst »selvatrix-tool round remove«.");
    School school = read_school(drives, options.data_path);
    // Read once, so that the time the deadline is checked against is also the recorded opening
    // time.
    const DateTime now = run.clock.now();
    Snapshot snapshot = snapshot_of(drives, school, options, now);

    OpenedRound opened = create_round(run.root, snapshot);
    SlipJob slips;
    // Without slips nobody would have a code, so a failure here takes the round folder away again.
    // An error while removing it is ignored, so that the user sees the cause of the failed
    // printing.
    try {
        slips = print_code_slips(run.root, snapshot, opened.codes, run.clock);
    } catch (const std::exception& error) {
        std::error_code ec;
        fs::remove_all(round_folder(run.root), ec);
        throw Refusal(std::string(error.what()) + " Die Wahlrunde ist nicht eröffnet.");
    }

    std::set<Text> classes;
    for (const RoundStudent& student : snapshot.students) classes.insert(student.class_label());
    // checked_address has made sure that the text after the last colon is the port, for bracketed
    // hosts too.
    std::string port = snapshot.address.substr(snapshot.address.rfind(':') + 1);
    run.out << "Wahlrunde eröffnet für " << cp437::to_utf8(snapshot.data_path) << ": " << snapshot.students.size()
            << " Schüler aus " << classes.size() << (classes.size() == 1 ? " Klasse" : " Klassen") << ", "
            << snapshot.projects.size() << " Projekte online wählbar.\n"
            << "Wahlschluss: " << shown_deadline(snapshot.deadline) << "\n"
            << "Codezettel: " << lpt1_name(slips.pdf) << " (mit QR-Codes) und " << lpt1_name(slips.text) << "\n"
            << "Adresse für die Schüler: " << snapshot.site() << "\n"
            << "Lehrerseite: " << (snapshot.https ? "https" : "http") << "://127.0.0.1:" << port
            << "/lehrer mit dem Lehrer-Code " << shown_code(opened.teacher_token) << "\n"
            << "Der Lehrer-Code wird nur jetzt angezeigt; bitte notieren.\n"
            << "Den Server startet: selvatrix-web\n";
    // A failed sending does not undo the round: the slip files exist and can be printed by hand,
    // so the command still succeeds.
    if (!slips.send_failure.empty())
        run.out << "Das Senden der Codezettel an den Drucker misslang (" << slips.send_failure
                << "); bitte die PDF-Datei selbst drucken.\n";
    return 0;
}
