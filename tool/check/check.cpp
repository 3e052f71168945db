/*
 * Tests a school's projects, students and wishes against each other and prints the findings,
 * errors before warnings. The run first works out one grade for each student, in the students'
 * order, and passes that list to the checks that need it. The checks do not print; they append
 * finished messages to one shared record, so their order of calls is the order of the messages
 * within each kind. The totals and the return value are taken from that record once all checks are
 * through. The school itself is only read.
 */
#include "tool/check/check.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "data/class_label.h"
#include "data/student_order.h"
#include "tool/school/counted.h"

namespace {

// Long lists show this many entries, then how many more there are.
constexpr std::size_t kShownEntries = 20;

// Each string is a whole message with its advice. Only the errors decide the return value;
// warnings leave it at 0.
struct Findings {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

std::string quoted(const Text& text) {
    return "»" + cp437::to_utf8(trim_right(text)) + "«";
}

// Numbers count from 1 and must belong to an existing project, since the topic is looked up;
// check_wishes therefore tests a wish against the number of projects before it calls this.
std::string project_name(const School& school, int number) {
    return "Projekt " + std::to_string(number) + " " + quoted(school.project(number).topic);
}

// A heading line and its entries, indented, the list cut after kShownEntries.
std::string listed(const std::string& heading, const std::vector<std::string>& entries, const std::string& to_do) {
    std::string text = heading;
    for (std::size_t i = 0; i < entries.size() && i < kShownEntries; ++i) text += "\n    " + entries[i];
    // With 23 entries the first 20 are shown and this line tells of 3 more; with exactly 20 it is
    // left out.
    if (entries.size() > kShownEntries)
        text += "\n    … und " + std::to_string(entries.size() - kShownEntries) + " weitere";
    return text + "\n  → " + to_do;
}

// Both limits belong to the range: a project for 7 to 9 admits 7, 8 and 9. If the lowest lies
// above the highest, it admits no grade.
bool admits(const ProjectRecord& project, int grade) {
    return project.lowest_grade() <= grade && grade <= project.highest_grade();
}

// Compares places with students twice, over the whole school and for each grade, as each test
// finds what the other misses. One project of 20 places for grades 5 and 6 with 15 students each
// passes for both grades, yet the school lacks 10 places. Places that are enough in all may still
// lie in projects closed to a grade.
void check_places(const School& school, const std::vector<int>& grades, Findings& findings) {
    long places = 0;
    for (const ProjectRecord& project : school.projects) places += project.maximum();
    long students = static_cast<long>(school.students.size());
    if (places < students)
        findings.errors.push_back("Alle Projekte zusammen bieten " + counted(places, "Platz", "Plätze") + " für " +
                                  students_counted(students) + ".\n  → Höchstzahlen erhöhen oder Projekte " +
                                  "hinzufügen: " + (students - places == 1 ? "es fehlt " : "es fehlen ") +
                                  counted(students - places, "Platz", "Plätze") + ".");
    // Only grades that some student has are tested, in ascending order, and each count is at least
    // 1.
    std::map<int, long> students_of_grade;
    for (int grade : grades) ++students_of_grade[grade];
    for (auto [grade, count] : students_of_grade) {
        long offered = 0;
        for (const ProjectRecord& project : school.projects)
            if (admits(project, grade)) offered += project.maximum();
        std::string stage = "Klassenstufe " + std::to_string(grade);
        // No places offered can also mean that the admitting projects have a maximum of 0. none_of
        // tells the cases apart: if a project does admit the grade, the next branch reports 0
        // places, as count is above 0, and advises raising the maximum rather than widening the
        // grades.
        if (offered == 0 && std::none_of(school.projects.begin(), school.projects.end(),
                                         [&](const ProjectRecord& p) { return admits(p, grade); }))
            findings.errors.push_back(stage + " (" + students_counted(count) +
                                      "): kein Projekt lässt sie zu.\n  → Bei passenden Projekten die "
                                      "Klassenstufen (von/bis) erweitern (Menü »Projekte«, »Ändern/Löschen von "
                                      "Projektdaten«).");
        else if (offered < count)
            findings.errors.push_back(stage + ": " + counted(offered, "Platz", "Plätze") +
                                      " in den Projekten, die sie zulassen, für " + students_counted(count) +
                                      ".\n  → Dort Höchstzahlen erhöhen oder weitere Projekte für Stufe " +
                                      std::to_string(grade) + " öffnen.");
    }
}

void check_projects(const School& school, Findings& findings) {
    for (int number = 1; number <= static_cast<int>(school.projects.size()); ++number) {
        const ProjectRecord& project = school.project(number);
        // A maximum of 0 is exempt, as it stands for a closed project: minimum 5 with maximum 0
        // gives just the warning below, not an error as well.
        if (project.minimum() > project.maximum() && project.maximum() > 0)
            findings.errors.push_back(project_name(school, number) + ": das Minimum " +
                                      std::to_string(project.minimum()) + " liegt über dem Maximum " +
                                      std::to_string(project.maximum()) +
                                      ".\n  → Minimum oder Maximum berichtigen (Menü »Projekte«, »Ändern/Löschen von "
                                      "Projektdaten«).");
        if (project.maximum() == 0)
            findings.warnings.push_back(project_name(school, number) +
                                        ": das Maximum ist 0, das Projekt nimmt niemanden auf.\n  → So lassen, "
                                        "wenn es geschlossen ist; sonst ein Maximum eintragen.");
    }
}

// Sorts the wishes into three lists and reports each list as one warning, so the total printed at
// the end counts kinds of trouble, not students. grades must run parallel to school.students, as
// both are read with the same index.
void check_wishes(const School& school, const std::vector<int>& grades, Findings& findings) {
    std::vector<std::string> without, not_admitted, unknown;
    for (std::size_t s = 0; s < school.students.size(); ++s) {
        const StudentRecord& student = school.students[s];
        // A student without wishes is named once and not looked at further.
        if (!student.has_wishes()) {
            without.push_back(student_name(student));
            continue;
        }
        for (int choice = 1; choice <= 3; ++choice) {
            int wish = student.wish(choice);
            // 0 is a choice left open and no fault: of the wishes 4, 0, 7 the first and third are
            // tested.
            if (wish == 0) continue;
            std::string which = student_name(student) + ": Wunsch " + std::to_string(choice) + ", ";
            // This test has to come first, because the branches after it look the project up by
            // its number. One wish thus lands in at most one list.
            if (wish > static_cast<int>(school.projects.size()))
                unknown.push_back(which + "Projekt " + std::to_string(wish));
            else if (!admits(school.project(wish), grades[s]))
                not_admitted.push_back(which + project_name(school, wish) + " für die Stufen " +
                                       std::to_string(school.project(wish).lowest_grade()) + " bis " +
                                       std::to_string(school.project(wish).highest_grade()));
        }
    }
    if (!without.empty())
        findings.warnings.push_back(
            listed(students_counted(static_cast<long>(without.size())) + " ohne Wünsche:", without,
                   "Wünsche eingeben (Menü »Schüler«, »Wünsche editieren«, oder "
                   "selvatrix-tool import wishes); sonst verteilt die Zuteilung sie auf "
                   "freie Plätze."));
    if (!not_admitted.empty())
        findings.warnings.push_back(listed(counted(static_cast<long>(not_admitted.size()), "Wunsch", "Wünsche") +
                                               " für Projekte, die die Klassenstufe nicht zulassen:",
                                           not_admitted,
                                           "Prüfen, ob die Wünsche gewollt sind; die Zuteilung hält sich an sie."));
    if (!unknown.empty())
        findings.warnings.push_back(
            listed(counted(static_cast<long>(unknown.size()), "Wunsch nennt", "Wünsche nennen") +
                       " ein Projekt, das es nicht gibt:",
                   unknown, "Die Wünsche dieser Schüler neu eingeben."));
}

void check_names(const School& school, Findings& findings) {
    std::map<std::string, int> seen;
    std::vector<std::string> twice, question_marks;
    for (const StudentRecord& student : school.students) {
        // The class is part of the key, so the same name in two classes is no duplicate. The bytes
        // are compared as stored; a different spelling makes a different key.
        std::string key = (student.surname + student.first_name + student.class_field).bytes();
        // True just at the second occurrence, so a name that is there three times is still listed
        // once.
        if (++seen[key] == 2) twice.push_back(student_name(student));
        // Only the two name fields are searched, not the class.
        if ((student.surname + student.first_name).find('?') != std::string::npos)
            question_marks.push_back(student_name(student));
    }
    if (!twice.empty())
        findings.warnings.push_back(listed("Gleicher Name zweimal in einer Klasse:", twice,
                                           "Prüfen, ob es zwei Schüler sind oder einer doppelt eingelesen wurde; "
                                           "auf Listen sind sie nur an der Nummer zu unterscheiden."));
    if (!question_marks.empty())
        findings.warnings.push_back(listed("Namen mit Fragezeichen:", question_marks,
                                           "Die Tabelle hat hier wohl einen Buchstaben verloren; die Namen "
                                           "berichtigen (MONDO-KLAR oder Menü »Schüler«)."));
}

void check_student_count(const School& school, Findings& findings) {
    // Exactly kSortLimit students still pass; the warning starts with one more.
    if (static_cast<int>(school.students.size()) <= kSortLimit) return;
    findings.warnings.push_back("Es sind " + students_counted(static_cast<long>(school.students.size())) +
                                "; »Schülerdaten sortieren« sortiert höchstens " + std::to_string(kSortLimit) +
                                ".\n  → Mit selvatrix-tool sort sortieren.");
}

}  // namespace

// Returns 0 when there are no errors, even with warnings, and 1 otherwise, so a caller can tell
// from the value whether an error stands in the way.
int run_check(const School& school, std::ostream& out) {
    std::vector<int> grades;
    // One grade for each student without skipping any, which keeps grades[s] the grade of
    // school.students[s]. The profile's lowest and highest grade go into reading it from the class
    // field.
    for (const StudentRecord& student : school.students)
        grades.push_back(student_grade(student.class_field, school.profile.lowest_grade, school.profile.highest_grade));
    Findings findings;
    check_places(school, grades, findings);
    check_projects(school, findings);
    check_wishes(school, grades, findings);
    check_names(school, findings);
    check_student_count(school, findings);

    out << counted(static_cast<long>(school.projects.size()), "Projekt", "Projekte") << ", "
        << students_counted(static_cast<long>(school.students.size())) << ".\n";
    // Each message brings its own indented lines; the empty line before it sets it apart from the
    // one above.
    for (const std::string& error : findings.errors) out << "\nFehler: " << error << "\n";
    for (const std::string& warning : findings.warnings) out << "\nWarnung: " << warning << "\n";
    out << "\n"
        << counted(static_cast<long>(findings.errors.size()), "Fehler", "Fehler") << ", "
        << counted(static_cast<long>(findings.warnings.size()), "Warnung", "Warnungen") << ".";
    // Follows the totals on the same line, and only when there are errors; warnings alone end with
    // the totals.
    if (!findings.errors.empty()) out << " So kann die Zuteilung nicht jeden unterbringen.";
    out << "\n";
    return findings.errors.empty() ? 0 : 1;
}
