/*
 * Appends the students or projects of an input table to a data directory. The rows are read
 * against a list of columns, checked one by one and turned into fixed-length records; a row with a
 * fault is refused with a message, the others go on. The writing is a callback given to
 * finish_import, and through append_records it puts the records, the counters and, for students,
 * the school's numbers into one change. Student rows are mended and their numbers compared before
 * the record checks, and those already present are told afterwards.
 */
#include "tool/import/import_rows.h"

#include <functional>
#include <map>
#include <set>

#include "data/class_label.h"
#include "data/data_files.h"
#include "tool/import/import_table.h"
#include "tool/import/row_checks.h"
#include "tool/import/student_cells.h"
#include "tool/school/counted.h"
#include "tool/school/one_change.h"

namespace {

// The values index row.cells, so their order must be that of project_columns: LowestGrade is 2, as
// "von Klasse" is the third column there.
enum ProjectColumn { Topic, Leader, LowestGrade, HighestGrade, Minimum, Maximum };

const std::vector<ImportColumn>& project_columns() {
    static const std::vector<ImportColumn> columns = {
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

// Returns the first fault found, or an empty string when the row is accepted. A faulty wish is
// noticed only after name and class have been set, so the student counts only if the result is
// empty.
std::string student_fault(const School& school, const InputRow& row, bool accept_grades, StudentRecord& student) {
    const std::vector<Text>& cell = row.cells;
    for (auto [column, title, width] : {std::tuple{Surname, "Der Nachname", StudentRecord::kSurname},
                                        std::tuple{FirstName, "Der Vorname", StudentRecord::kFirstName},
                                        std::tuple{ClassLabel, "Die Klasse", StudentRecord::kClass}}) {
        std::string fault = text_field_fault(cell[column], title, static_cast<std::size_t>(width));
        if (!fault.empty()) return fault;
    }
    // A class without a readable grade is refused even for a student without wishes and with
    // accept_grades set.
    if (!class_label_accepted(cell[ClassLabel]))
        return "Die Klasse " + quoted(cell[ClassLabel]) +
               " lässt die Klassenstufe nicht erkennen (z.B. »7c« oder »MSS 11«).";
    student.set_surname(cell[Surname]);
    student.set_first_name(cell[FirstName]);
    student.set_class_label(cell[ClassLabel]);
    // Without wishes there is nothing to check against the projects, and the wish fields stay as a
    // new record has them.
    if (cell[Wish1].empty() && cell[Wish2].empty() && cell[Wish3].empty()) return {};
    std::optional<int> grade;  // none: every grade accepted
    if (!accept_grades)
        grade = student_grade(student.class_field, school.profile.lowest_grade, school.profile.highest_grade);
    int wishes[3] = {};
    for (int choice = 1; choice <= 3; ++choice) {
        // Wish1 to Wish3 must be consecutive: choice 3 reads the cell at Wish1 + 2 and fills
        // wishes[2].
        std::string fault = wish_fault(school, cell[Wish1 + choice - 1], choice, grade, wishes[choice - 1]);
        if (!fault.empty()) return fault;
    }
    student.set_wishes(wishes[0], wishes[1], wishes[2]);
    return {};
}

// A grade or participant number of a project row; empty when it is accepted.
std::string number_fault(const Text& cell, const std::string& title, long lowest, long highest, long& value) {
    std::optional<long> number = whole_number(cell);
    // Asked before the test for a number, so that an empty cell is told as missing and not as
    // "keine Zahl".
    if (cell.empty()) return title + " fehlt.";
    if (!number) return title + " " + quoted(cell) + " ist keine Zahl.";
    // Both ends are allowed: with 1 to 999, the numbers 1 and 999 pass, 0 and 1000 are refused.
    // The caller's value changes only on success.
    if (*number < lowest || *number > highest)
        return title + " " + std::to_string(*number) + " liegt nicht zwischen " + std::to_string(lowest) + " und " +
               std::to_string(highest) + ".";
    value = *number;
    return {};
}

// Checks everything before the first field is set, so a refused row leaves the project untouched.
// The checks run in the order of the columns and stop at the first fault.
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
    // The lower grade just read is the lowest allowed here: after "von" 7, a "bis" of 6 is refused
    // and 7 is accepted. This is why the two must be checked in this order.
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
history::Step import_step(const ImportOptions& options, std::size_t rows, std::string_view one, std::string_view many) {
    std::string name =
        "Import: " + options.file.filename().string() + " (" + counted(static_cast<long>(rows), one, many) + ")";
    return {.name = cp437::from_utf8(name), .program = "selvatrix-tool", .at = options.at};
}

// Appends the records after the last one in use, and what goes with them;
// nothing is written before every check has passed, and then all of it or
// nothing.
void append_records(Drives& drives, const School& school, const history::Step& step, const Text& file_name,
                    int record_length, int first_number, const std::vector<std::string>& records,
                    const std::function<void(DataChange&)>& write_more) {
    // The records and what write_more adds belong to one change, so the counters cannot be written
    // without the records they count.
    write_in_one_change(drives, school, step, [&](DataChange& change) {
        RecordFile file = change.records(file_name, record_length);
        // first_number is the old count plus one: with 792 records in use, three new ones become
        // 793, 794 and 795.
        for (std::size_t i = 0; i < records.size(); ++i) file.write(first_number + static_cast<long>(i), records[i]);
        write_more(change);
    });
}

// A school's number names one student: one that another student of the
// directory or an earlier row has refuses its row.
void refuse_numbers_taken(const School& school, InputTable& table) {
    std::map<Text, std::string> taken;
    // An empty entry means that the student has no number, so it must not block one.
    for (std::size_t s = 0; s < school.student_numbers.size(); ++s)
        if (!school.student_numbers[s].empty())
            taken[school.student_numbers[s]] =
                "hat schon Schüler " + std::to_string(s + 1) + " (" + student_name(school.students[s]) + ")";
    std::vector<InputRow> kept;
    for (InputRow& row : table.rows) {
        const Text& number = row.cells[StudentNumber];
        std::string fault = text_field_fault(number, "Die Schüler-Nr.", data_file::kStudentNumberLength);
        // A number already found faulty in itself keeps that message, even if it is also taken.
        if (!number.empty() && fault.empty() && taken.count(number))
            fault = "Die Schüler-Nr. " + quoted(number) + " " + taken[number] + ".";
        if (!number.empty() && !fault.empty()) {
            table.refused.push_back({row.line, fault});
            continue;
        }
        if (!number.empty()) taken[number] = "steht schon in Zeile " + std::to_string(row.line);
        kept.push_back(std::move(row));
    }
    table.rows = std::move(kept);
}

// The numbers of the appended students, where the directory keeps numbers
// or the file brings some: blank for a student without one, so that no
// number left beyond the count is taken over.
void write_student_numbers(const School& school, const InputTable& table, const std::vector<long>& lines,
                           DataChange& change) {
    std::map<long, Text> number_of_line;
    // The lines belong to the records that were accepted, while the table may hold more rows, so
    // the two cannot be matched by position. The line number ties each record to its row.
    for (const InputRow& row : table.rows) number_of_line[row.line] = row.cells[StudentNumber];
    bool any = std::any_of(lines.begin(), lines.end(), [&](long line) { return !number_of_line[line].empty(); });
    // Where neither the directory nor the new rows have a number, the file of numbers is not
    // touched.
    if (!any && !school.keeps_student_numbers) return;
    RecordFile numbers = change.records(data_file::kStudentNumbers, data_file::kStudentNumberLength);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Text field = number_of_line[lines[i]];
        // Fills the number with blanks to the record length. refuse_numbers_taken has checked it
        // against the same length before.
        field.resize(data_file::kStudentNumberLength, ' ');
        // A number stands at the same record number as its student: with 792 students before the
        // import, the first new one has 793 in both files.
        numbers.write(school.counters.students + 1 + static_cast<long>(i), field.bytes());
    }
}

// Class labels mended; a name with a "?" told, or with --strict its row refused.
void mend_student_rows(InputTable& table, bool strict) {
    std::vector<InputRow> kept;
    for (InputRow& row : table.rows) {
        mend_class_label(row, ClassLabel, table.file_name);
        std::vector<std::string> warnings;
        for (StudentColumn column : {Surname, FirstName})
            if (std::optional<std::string> warning =
                    question_mark_warning(row.cells[column], row.line, table.file_name))
                warnings.push_back(*warning);
        if (strict && !warnings.empty()) {
            // The reason is told without the file and line that at_line puts before it again.
            std::string reason = warnings.front().substr(warnings.front().find(": ") + 2);
            table.refused.push_back({row.line, reason});
            continue;
        }
        table.notes.insert(table.notes.end(), warnings.begin(), warnings.end());
        kept.push_back(std::move(row));
    }
    table.rows = std::move(kept);
}

// A list brought in twice doubles every student; the forms allow namesakes,
// so this is only told, not refused.
void note_students_present(const School& school, const Checked& checked, InputTable& table) {
    std::set<std::string> present;
    // The key is the three fields at their full width, joined as at the start of a record, so it
    // can be compared with the first bytes of the new records. The widths keep surname and first
    // name from running into each other.
    for (const StudentRecord& student : school.students)
        present.insert((student.surname + student.first_name + student.class_field).bytes());
    std::string lines;
    int count = 0;
    for (std::size_t i = 0; i < checked.records.size(); ++i) {
        // Compared with the directory only; a student who stands twice in the new file is not told
        // here.
        if (!present.count(checked.records[i].substr(
                0, StudentRecord::kSurname + StudentRecord::kFirstName + StudentRecord::kClass)))
            continue;
        ++count;
        // All matches are counted, but only the first ten lines are named: with 12 matches the
        // note says 12, lists ten and ends in ", ...".
        if (count <= 10) lines += (count > 1 ? ", " : "") + std::to_string(checked.lines[i]);
    }
    if (count == 0) return;
    table.notes.push_back(at_file(table.file_name, "Hinweis: " + counted(count, "Schüler steht", "Schüler stehen") +
                                                       " mit Name, Vorname und Klasse schon in der Schülerdatei (" +
                                                       (count == 1 ? "Zeile " : "Zeilen ") + lines +
                                                       (count > 10 ? ", ..." : "") + ")."));
}

}  // namespace

int import_students(Drives& drives, const School& school, const ImportOptions& options, std::ostream& out,
                    std::ostream& err) {
    InputTable table = read_input_table(
        {options.file, options.encoding, options.sheet, kMostStudents, school.counters.students, "Schüler"},
        student_columns());
    // The order matters: labels are mended before student_fault reads a grade from them, and rows
    // with a taken number are gone before records are made of the rest.
    mend_student_rows(table, options.strict);
    refuse_numbers_taken(school, table);
    Checked checked = check_rows<StudentRecord>(table, [&](const InputRow& row, StudentRecord& student) {
        return student_fault(school, row, options.accept_grades, student);
    });
    note_students_present(school, checked, table);
    return finish_import(
        table, std::move(checked), options, out, err,
        [&](const Checked& taken) {
            const std::vector<std::string>& records = taken.records;
            // A copy with the new totals; the school itself keeps the old ones, which the first
            // record number and the places of the school's numbers are still worked out from
            // below.
            Counters counters = school.counters;
            counters.students += static_cast<int>(records.size());
            // The wishes counter is the number of students with wishes, not of single wishes, so
            // each new record is parsed again and counts once at most.
            counters.wishes += static_cast<int>(std::count_if(records.begin(), records.end(), [](const std::string& r) {
                return StudentRecord::parse(r).has_wishes();
            }));
            // As the student form leaves them: records 2 to 4.
            append_records(drives, school, import_step(options, records.size(), "Schüler", "Schüler"),
                           data_file::kStudents, StudentRecord::kLength, school.counters.students + 1, records,
                           [&](DataChange& change) {
                               RecordFile file = counter_file(change);
                               // Allocated is written back with its old value, since a new student
                               // has no project yet.
                               for (Counter counter : {Counter::Students, Counter::Wishes, Counter::Allocated})
                                   write_counter(file, counter, counters[counter]);
                               write_student_numbers(school, table, taken.lines, change);
                           });
            if (school.counters.allocated > 0)
                out << "Hinweis: Es gibt schon eine Zuteilung; die neuen Schüler sind noch keinem Projekt zugeteilt.\n";
        },
        "Schüler", "Schüler");
}

// Works as import_students does, without mending, school numbers or a note on records already
// present: a topic that the directory already has is not looked for here.
int import_projects(Drives& drives, const School& school, const ImportOptions& options, std::ostream& out,
                    std::ostream& err) {
    InputTable table = read_input_table(
        {options.file, options.encoding, options.sheet, kMostProjects, school.counters.projects, "Projekte"},
        project_columns());
    Checked checked = check_rows<ProjectRecord>(
        table, [&](const InputRow& row, ProjectRecord& project) { return project_fault(school, row, project); });
    return finish_import(
        table, std::move(checked), options, out, err,
        [&](const Checked& taken) {
            const std::vector<std::string>& records = taken.records;
            // The new total to be stored. The records themselves start right after the old count,
            // at school.counters.projects + 1.
            int projects = school.counters.projects + static_cast<int>(records.size());
            append_records(drives, school, import_step(options, records.size(), "Projekt", "Projekte"),
                           data_file::kProjects, ProjectRecord::kLength, school.counters.projects + 1, records,
                           [&](DataChange& change) {
                               RecordFile file = counter_file(change);
                               // Only the count of projects changes; the counters of students,
                               // wishes and allocations do not depend on it.
                               write_counter(file, Counter::Projects, projects);
                           });
            // The existing allocation stays as it is, so the user is told that the new projects
            // are still without students.
            if (school.counters.allocated > 0)
                out << "Hinweis: Es gibt schon eine Zuteilung; den neuen Projekten werden erst bei einer neuen "
                       "Zuteilung Schüler zugeteilt.\n";
        },
        "Projekt", "Projekte");
}
