#include "tool/import/import_rows.h"

#include <functional>
#include <set>

#include "data/class_label.h"
#include "data/data_files.h"
#include "tool/import/import_table.h"
#include "tool/school/one_change.h"

namespace {

enum StudentColumn { Surname, FirstName, ClassLabel, Wish1, Wish2, Wish3 };
enum ProjectColumn { Topic, Leader, LowestGrade, HighestGrade, Minimum, Maximum };

const std::vector<ColumnSpec>& student_columns() {
    static const std::vector<ColumnSpec> columns = {
        {"Nachname", {"nachname", "name", "familienname", "surname", "lastname", "familyname"}},
        {"Vorname", {"vorname", "firstname", "givenname", "forename"}},
        {"Klasse", {"klasse", "kurs", "klassekurs", "class", "course", "form"}},
        {"Wunsch 1", {"wunsch1", "1wunsch", "erstwunsch", "erstwahl", "wish1", "choice1", "firstchoice"}, false, true},
        {"Wunsch 2",
         {"wunsch2", "2wunsch", "zweitwunsch", "zweitwahl", "wish2", "choice2", "secondchoice"},
         false,
         true},
        {"Wunsch 3",
         {"wunsch3", "3wunsch", "drittwunsch", "drittwahl", "wish3", "choice3", "thirdchoice"},
         false,
         true},
    };
    return columns;
}

const std::vector<ColumnSpec>& project_columns() {
    static const std::vector<ColumnSpec> columns = {
        {"Thema", {"thema", "projekt", "titel", "topic", "project", "title"}},
        {"Projektleiter", {"projektleiter", "projektleitung", "leiter", "leitung", "leader", "teacher"}},
        {"von Klasse",
         {"vonklasse", "klassevon", "vonstufe", "stufevon", "abklasse", "lowestgrade", "fromgrade", "gradefrom",
          "mingrade"},
         true,
         true},
        {"bis Klasse",
         {"bisklasse", "klassebis", "bisstufe", "stufebis", "highestgrade", "tograde", "gradeto", "maxgrade"},
         true,
         true},
        {"Minimum", {"minimum", "min", "mindestzahl", "minteilnehmer", "minparticipants"}, true, true},
        {"Maximum", {"maximum", "max", "höchstzahl", "maxteilnehmer", "maxparticipants"}, false, true},
    };
    return columns;
}

std::string quoted(const Text& text) {
    return "»" + cp437::to_utf8(text) + "«";
}

// The reason a text field is refused, or empty.
std::string text_field_fault(const Text& text, const std::string& title, std::size_t width) {
    if (text.empty()) return title + " fehlt.";
    if (text.size() > width)
        return title + " " + quoted(text) + " ist länger als " + std::to_string(width) + " Zeichen.";
    return {};
}

struct Checked {
    std::vector<std::string> records;  // the bytes to append, in file order
    std::vector<long> lines;           // the line of each record
    std::vector<RefusedRow> refused;
    std::vector<std::string> changes;  // transliterated cells of the rows taken
};

// Each row checked into a record; the refused ones, with the rows the file
// itself refused, in line order.
template <class Record, class FaultOf>
Checked check_rows(const InputTable& table, FaultOf&& fault_of) {
    Checked checked{{}, {}, table.refused, {}};
    for (const InputRow& row : table.rows) {
        Record record;
        std::string fault = fault_of(row, record);
        if (fault.empty()) {
            checked.records.push_back(record.bytes());
            checked.lines.push_back(row.line);
            checked.changes.insert(checked.changes.end(), row.changes.begin(), row.changes.end());
        } else {
            checked.refused.push_back({row.line, fault});
        }
    }
    std::sort(checked.refused.begin(), checked.refused.end(),
              [](const RefusedRow& a, const RefusedRow& b) { return a.line < b.line; });
    return checked;
}

// Tells the refused rows and either writes the good ones or nothing.
int finish_import(const InputTable& table, Checked checked, const ImportOptions& options, std::ostream& out,
                  std::ostream& err, const std::function<void(const std::vector<std::string>&)>& write,
                  const std::string& what) {
    for (const std::string& note : table.notes) err << note << "\n";
    for (const RefusedRow& row : checked.refused) err << at_line(table.file_name, row.line, row.reason) << "\n";
    if (!checked.refused.empty() && !options.skip_bad) {
        err << "Nichts geschrieben: " << checked.refused.size()
            << " Zeile(n) abgelehnt. Mit --skip-bad werden nur die übrigen übernommen.\n";
        return 1;
    }
    if (checked.records.empty()) {
        out << "Keine " << what << " übernommen.\n";
        return checked.refused.empty() ? 0 : 1;
    }
    write(checked.records);
    for (const std::string& change : checked.changes) out << change << "\n";
    out << checked.records.size() << " " << what << " übernommen (" << table.format << ")";
    if (!checked.refused.empty()) out << ", " << checked.refused.size() << " Zeile(n) übergangen";
    out << ".\n";
    return 0;
}

// Wish `choice` of a row: a project number 1..P that admits the student's grade.
std::string wish_fault(const School& school, const Text& cell, int choice, std::optional<int> grade, int& wish) {
    std::string title = "Wunsch " + std::to_string(choice);
    if (cell.empty()) return title + " fehlt.";
    std::optional<long> number = whole_number(cell);
    if (!number) return title + " " + quoted(cell) + " ist keine Projektnummer.";
    int projects = school.counters.projects;
    if (*number < 1 || *number > projects)
        return title + ": Projekt " + std::to_string(*number) +
               (projects == 0 ? " gibt es nicht, es sind noch keine Projekte eingegeben."
                              : " gibt es nicht (1 bis " + std::to_string(projects) + ").");
    const ProjectRecord& project = school.project(static_cast<int>(*number));
    if (grade && (*grade < project.lowest_grade() || *grade > project.highest_grade()))
        return title + ": Projekt " + std::to_string(*number) + " ist für die Klassenstufen " +
               std::to_string(project.lowest_grade()) + " bis " + std::to_string(project.highest_grade()) +
               ", die Klasse ist Stufe " + std::to_string(*grade) + ".";
    wish = static_cast<int>(*number);
    return {};
}

std::string student_fault(const School& school, const InputRow& row, bool accept_grades, StudentRecord& student) {
    const std::vector<Text>& cell = row.cells;
    for (auto [column, title, width] : {std::tuple{Surname, "Der Nachname", StudentRecord::kSurname},
                                        std::tuple{FirstName, "Der Vorname", StudentRecord::kFirstName},
                                        std::tuple{ClassLabel, "Die Klasse", StudentRecord::kClass}}) {
        std::string fault = text_field_fault(cell[column], title, static_cast<std::size_t>(width));
        if (!fault.empty()) return fault;
    }
    if (!class_label_accepted(cell[ClassLabel]))
        return "Die Klasse " + quoted(cell[ClassLabel]) +
               " lässt die Klassenstufe nicht erkennen (z.B. »7c« oder »MSS 11«).";
    student.set_surname(cell[Surname]);
    student.set_first_name(cell[FirstName]);
    student.set_class_label(cell[ClassLabel]);
    if (cell[Wish1].empty() && cell[Wish2].empty() && cell[Wish3].empty()) return {};
    std::optional<int> grade;  // none: every grade accepted
    if (!accept_grades)
        grade = student_grade(student.class_field, school.profile.lowest_grade, school.profile.highest_grade);
    int wishes[3] = {};
    for (int choice = 1; choice <= 3; ++choice) {
        std::string fault = wish_fault(school, cell[Wish1 + choice - 1], choice, grade, wishes[choice - 1]);
        if (!fault.empty()) return fault;
    }
    student.set_wishes(wishes[0], wishes[1], wishes[2]);
    return {};
}

// A grade or participant number of a project row; empty when it is accepted.
std::string number_fault(const Text& cell, const std::string& title, long lowest, long highest, long& value) {
    std::optional<long> number = whole_number(cell);
    if (cell.empty()) return title + " fehlt.";
    if (!number) return title + " " + quoted(cell) + " ist keine Zahl.";
    if (*number < lowest || *number > highest)
        return title + " " + std::to_string(*number) + " liegt nicht zwischen " + std::to_string(lowest) + " und " +
               std::to_string(highest) + ".";
    value = *number;
    return {};
}

std::string project_fault(const School& school, const InputRow& row, ProjectRecord& project) {
    const std::vector<Text>& cell = row.cells;
    for (auto [column, title, width] : {std::tuple{Topic, "Das Thema", ProjectRecord::kTopic},
                                        std::tuple{Leader, "Der Projektleiter", ProjectRecord::kLeader}}) {
        std::string fault = text_field_fault(cell[column], title, static_cast<std::size_t>(width));
        if (!fault.empty()) return fault;
    }
    long lowest = 0, highest = 0, minimum = 0, maximum = 0;
    std::string fault = number_fault(cell[LowestGrade], "Die Klassenstufe von", school.profile.lowest_grade,
                                     school.profile.highest_grade, lowest);
    if (fault.empty())
        fault = number_fault(cell[HighestGrade], "Die Klassenstufe bis", lowest, school.profile.highest_grade, highest);
    if (fault.empty()) fault = number_fault(cell[Minimum], "Das Minimum", 1, 999, minimum);
    // A blank maximum is 0, as in the form: nobody is allocated to the project.
    if (fault.empty() && !cell[Maximum].empty()) fault = number_fault(cell[Maximum], "Das Maximum", 0, 999, maximum);
    if (!fault.empty()) return fault;
    project.set_topic(cell[Topic]);
    project.set_leader(cell[Leader]);
    project.limits = ProjectRecord::limits_text(static_cast<int>(lowest), static_cast<int>(highest),
                                                static_cast<int>(minimum), static_cast<int>(maximum));
    return {};
}

// "Import: klassen.xlsx (792 Schüler)".
history::Step import_step(const ImportOptions& options, std::size_t rows, const std::string& what) {
    std::string name = "Import: " + options.file.filename().string() + " (" + std::to_string(rows) + " " + what + ")";
    return {.name = cp437::from_utf8(name), .program = "selvatrix-tool", .at = options.at};
}

// Appends the records after the last one in use; nothing is written before
// every check has passed, and then all of it or nothing.
void append_records(Drives& drives, const School& school, const history::Step& step, const Text& file_name,
                    int record_length, int first_number, const std::vector<std::string>& records,
                    const std::function<void(RecordFile&)>& write_counters) {
    write_in_one_change(drives, school, step, [&](DataChange& change) {
        RecordFile file = change.records(file_name, record_length);
        for (std::size_t i = 0; i < records.size(); ++i) file.write(first_number + static_cast<long>(i), records[i]);
        RecordFile counters = counter_file(change);
        write_counters(counters);
    });
}

// A list brought in twice doubles every student; the forms allow namesakes,
// so this is only told, not refused.
void note_students_present(const School& school, const Checked& checked, InputTable& table) {
    std::set<std::string> present;
    for (const StudentRecord& student : school.students)
        present.insert((student.surname + student.first_name + student.class_field).bytes());
    std::string lines;
    int count = 0;
    for (std::size_t i = 0; i < checked.records.size(); ++i) {
        if (!present.count(checked.records[i].substr(
                0, StudentRecord::kSurname + StudentRecord::kFirstName + StudentRecord::kClass)))
            continue;
        ++count;
        if (count <= 10) lines += (count > 1 ? ", " : "") + std::to_string(checked.lines[i]);
    }
    if (count == 0) return;
    table.notes.push_back(at_file(table.file_name, "Hinweis: " + std::to_string(count) +
                                                       " Schüler stehen mit Name, Vorname und Klasse schon in der "
                                                       "Schülerdatei (Zeile " +
                                                       lines + (count > 10 ? ", ..." : "") + ")."));
}

}  // namespace

int import_students(Drives& drives, const School& school, const ImportOptions& options, std::ostream& out,
                    std::ostream& err) {
    InputTable table = read_input_table(
        {options.file, options.encoding, options.sheet, kMostStudents, school.counters.students, "Schüler"},
        student_columns());
    Checked checked = check_rows<StudentRecord>(table, [&](const InputRow& row, StudentRecord& student) {
        return student_fault(school, row, options.accept_grades, student);
    });
    note_students_present(school, checked, table);
    return finish_import(
        table, std::move(checked), options, out, err,
        [&](const std::vector<std::string>& records) {
            Counters counters = school.counters;
            counters.students += static_cast<int>(records.size());
            counters.wishes += static_cast<int>(std::count_if(records.begin(), records.end(), [](const std::string& r) {
                return StudentRecord::parse(r).has_wishes();
            }));
            // As the student form leaves them: records 2 to 4.
            append_records(drives, school, import_step(options, records.size(), "Schüler"), data_file::kStudents,
                           StudentRecord::kLength, school.counters.students + 1, records, [&](RecordFile& file) {
                               for (Counter counter : {Counter::Students, Counter::Wishes, Counter::Allocated})
                                   write_counter(file, counter, counters[counter]);
                           });
            if (school.counters.allocated > 0)
                out << "Hinweis: Es gibt schon eine Zuteilung; die neuen Schüler sind noch keinem Projekt zugeteilt.\n";
        },
        "Schüler");
}

int import_projects(Drives& drives, const School& school, const ImportOptions& options, std::ostream& out,
                    std::ostream& err) {
    InputTable table = read_input_table(
        {options.file, options.encoding, options.sheet, kMostProjects, school.counters.projects, "Projekte"},
        project_columns());
    Checked checked = check_rows<ProjectRecord>(
        table, [&](const InputRow& row, ProjectRecord& project) { return project_fault(school, row, project); });
    return finish_import(
        table, std::move(checked), options, out, err,
        [&](const std::vector<std::string>& records) {
            int projects = school.counters.projects + static_cast<int>(records.size());
            append_records(drives, school, import_step(options, records.size(), "Projekte"), data_file::kProjects,
                           ProjectRecord::kLength, school.counters.projects + 1, records,
                           [&](RecordFile& file) { write_counter(file, Counter::Projects, projects); });
            if (school.counters.allocated > 0)
                out << "Hinweis: Es gibt schon eine Zuteilung; den neuen Projekten werden erst bei einer neuen "
                       "Zuteilung Schüler zugeteilt.\n";
        },
        "Projekte");
}
