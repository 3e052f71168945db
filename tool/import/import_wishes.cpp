/*
 * Imports the wishes of students who are already in the directory: each row is matched to a
 * student, its three wishes are checked, and the changed records are written together with the
 * wish counter. Rows without wishes are dropped first; the others pass through WishRows::fault,
 * which fills a copy of the stored record and notes which student a line belongs to. The writing
 * step at the end looks the student up by that line, so the same WishRows object has to serve both
 * checking and writing.
 */
#include "tool/import/import_wishes.h"

#include <map>
#include <tuple>

#include "data/class_label.h"
#include "data/data_files.h"
#include "tool/import/row_checks.h"
#include "tool/import/student_cells.h"
#include "tool/school/counted.h"
#include "tool/school/one_change.h"
#include "tool/school/refusal.h"

namespace {

// The student import's columns; a student may be named by his number alone,
// so no name column is needed, but every row brings its three wishes.
const std::vector<ImportColumn>& wish_columns() {
    // Built once, from a copy of the student import's list, whose own required flags stay as they
    // are. The StudentColumn values serve as indexes, so they must match the order of that list. A
    // required column missing from a header refuses the whole file.
    static const std::vector<ImportColumn> columns = [] {
        std::vector<ImportColumn> wanted = student_columns();
        for (StudentColumn column : {Surname, FirstName, ClassLabel}) wanted[column].required = false;
        for (StudentColumn column : {Wish1, Wish2, Wish3}) wanted[column].required = true;
        return wanted;
    }();
    return columns;
}

// {4, 9, 12} becomes "4, 9 und 12", a single number stands alone.
std::string student_list(const std::vector<int>& numbers) {
    std::string text;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        text += (i == 0 ? "" : i + 1 == numbers.size() ? " und " : ", ") + std::to_string(numbers[i]);
    return text;
}

// The students of the directory by the school's number and by surname,
// first name and class field as stored, for a row to find its own at once.
struct StudentIndex {
    // Lists instead of single students, because two can share a number or a name and class;
    // match_fault then reports the row as ambiguous instead of taking one of them.
    std::map<Text, std::vector<int>> by_number;
    std::map<std::tuple<Text, Text, Text>, std::vector<int>> by_name;

    explicit StudentIndex(const School& school) {
        for (std::size_t s = 0; s < school.students.size(); ++s) {
            const StudentRecord& student = school.students[s];
            // Student numbers count from 1, the vector from 0; every way back into school.students
            // subtracts 1 again.
            int number = static_cast<int>(s + 1);
            // Students without a number are left out, or they would all gather under the empty
            // key.
            if (!school.student_numbers[s].empty()) by_number[school.student_numbers[s]].push_back(number);
            // The names lose their trailing blanks to compare equal with the trimmed cells of a
            // row. The class stays as stored, since the lookup brings its cell into that form with
            // class_field_of.
            by_name[{trim_right(student.surname), trim_right(student.first_name), student.class_field}].push_back(
                number);
        }
    }
};

// The students a row names: by the school's number where it has one and a
// student has it; else by surname, first name and class, all three as
// stored, but not a student whose own number is another.
std::vector<int> students_named(const School& school, const StudentIndex& index, const InputRow& row) {
    const std::vector<Text>& cell = row.cells;
    const Text& number = cell[StudentNumber];
    if (!number.empty())
        if (auto found = index.by_number.find(number); found != index.by_number.end()) return found->second;
    if (cell[Surname].empty() || cell[FirstName].empty() || cell[ClassLabel].empty()) return {};
    auto named = index.by_name.find({cell[Surname], cell[FirstName], StudentRecord::class_field_of(cell[ClassLabel])});
    if (named == index.by_name.end()) return {};
    std::vector<int> found;
    // If a row's number is unknown but its name fits, a student without a number is still found,
    // while one with a different number is dropped. A row without a number keeps everyone of that
    // name and class.
    for (int student : named->second)
        if (number.empty() || school.student_numbers[static_cast<std::size_t>(student - 1)].empty())
            found.push_back(student);
    return found;
}

std::string row_student(const InputRow& row) {
    const std::vector<Text>& cell = row.cells;
    std::string named =
        cell[StudentNumber].empty() ? std::string() : "mit der Schüler-Nr. " + quoted(cell[StudentNumber]);
    // With both a number and a name the two are joined by "oder", as the search tried both.
    if (!cell[Surname].empty())
        named += std::string(named.empty() ? "" : " oder ") + quoted(cell[Surname] + ", "_cp + cell[FirstName]) +
                 " in Klasse " + quoted(cell[ClassLabel]);
    return named;
}

// An empty result means that found holds exactly one student, which is what lets the caller use
// found.front().
std::string match_fault(const School& school, const InputRow& row, const std::vector<int>& found) {
    const std::vector<Text>& cell = row.cells;
    // Asked before the empty list, because a row that names nobody finds nobody either and needs
    // the more exact message.
    if (cell[StudentNumber].empty() && (cell[Surname].empty() || cell[FirstName].empty() || cell[ClassLabel].empty()))
        return "Die Zeile nennt weder eine Schüler-Nr. noch Nachname, Vorname und Klasse.";
    if (found.empty()) return "Es gibt keine Schülerin und keinen Schüler " + row_student(row) + ".";
    if (found.size() > 1)
        return "Das sind mehrere Schüler: " + student_list(found) + " (" +
               student_name(school.students[static_cast<std::size_t>(found.front() - 1)]) +
               "). Die Schüler-Nr. angeben oder ihre Wünsche in SELVA-TRIX eingeben (»Wünsche editieren«).";
    return {};
}

struct WishRows {
    const School& school;
    const ImportOptions& options;
    StudentIndex index;
    std::map<long, int> student_of_line;  // the rows taken
    std::map<int, long> line_of_student;

    // Returns the reason for refusing the row, or an empty string once student is ready to be
    // written. Rows depend on those before them through the two maps.
    std::string fault(const InputRow& row, StudentRecord& student) {
        std::vector<int> found = students_named(school, index, row);
        std::string fault = match_fault(school, row, found);
        if (!fault.empty()) return fault;
        int number = found.front();
        if (line_of_student.count(number))
            return "Schüler " + std::to_string(number) + " steht schon in Zeile " +
                   std::to_string(line_of_student[number]) + ".";
        // Starting from the stored record keeps its other fields; only the wishes change below.
        student = school.students[static_cast<std::size_t>(number - 1)];
        if (student.has_wishes() && !options.replace)
            return "Schüler " + std::to_string(number) + " (" + student_name(student) + ") hat schon die Wünsche " +
                   std::to_string(student.wish(1)) + ", " + std::to_string(student.wish(2)) + ", " +
                   std::to_string(student.wish(3)) + "; mit --replace werden sie ersetzt.";
        std::optional<int> grade;  // none: every grade accepted, as "j" in the wish form
        if (!options.accept_grades)
            grade = student_grade(student.class_field, school.profile.lowest_grade, school.profile.highest_grade);
        int wishes[3] = {};
        for (int choice = 1; choice <= 3; ++choice) {
            // Wish1, Wish2 and Wish3 have to follow each other in StudentColumn for this index to
            // work. The first faulty wish ends the row.
            fault = wish_fault(school, row.cells[Wish1 + choice - 1], choice, grade, wishes[choice - 1]);
            if (!fault.empty()) return fault;
        }
        student.set_wishes(wishes[0], wishes[1], wishes[2]);
        // Entered only after every check has passed, so a refused row does not claim its student
        // and a later correct row for the same student is still taken.
        student_of_line[row.line] = number;
        line_of_student[number] = row.line;
        return {};
    }
};

// Rows without any wish (a student who has not chosen yet) are passed over.
void pass_over_rows_without_wishes(InputTable& table) {
    std::vector<InputRow> kept;
    std::string lines;
    int passed = 0;
    for (InputRow& row : table.rows) {
        // All three must be empty; a row with one or two wishes stays and goes through the wish
        // checks.
        if (row.cells[Wish1].empty() && row.cells[Wish2].empty() && row.cells[Wish3].empty()) {
            // The note lists the first ten lines but counts all: with 12 rows passed over, ten
            // line numbers are followed by ", ...".
            if (++passed <= 10) lines += (passed > 1 ? ", " : "") + std::to_string(row.line);
            continue;
        }
        // Done here, before any matching, because the search by name uses the class cell.
        mend_class_label(row, ClassLabel, table.file_name);
        kept.push_back(std::move(row));
    }
    table.rows = std::move(kept);
    if (passed > 0)
        table.notes.push_back(at_file(table.file_name, "Hinweis: " + counted(passed, "Zeile", "Zeilen") +
                                                           " ohne Wünsche übergangen (Zeile " + lines +
                                                           (passed > 10 ? ", ..." : "") + ")."));
}

}  // namespace

int import_wishes(Drives& drives, const School& school, const ImportOptions& options, std::ostream& out,
                  std::ostream& err) {
    // The wish import adds no students, so those present count as 0 and the limit is simply as
    // many rows as the directory can hold students.
    InputTable table =
        read_input_table({options.file, options.encoding, options.sheet, kMostStudents, 0, "Zeilen"}, wish_columns());
    pass_over_rows_without_wishes(table);
    WishRows rows{school, options, StudentIndex(school), {}, {}};
    Checked checked = check_rows<StudentRecord>(
        table, [&](const InputRow& row, StudentRecord& student) { return rows.fault(row, student); });
    return finish_import(
        table, std::move(checked), options, out, err,
        [&](const Checked& taken) {
            // As the wish form writes them: the student record, and record 3
            // when a student had no wishes before.
            int wishes = school.counters.wishes;
            // Only the file's own name goes into the history, without its directories.
            std::string name = "Import der Wünsche: " + options.file.filename().string() + " (" +
                               std::to_string(taken.records.size()) + " Schüler)";
            history::Step step{.name = cp437::from_utf8(name), .program = "selvatrix-tool", .at = options.at};
            write_in_one_change(drives, school, step, [&](DataChange& change) {
                RecordFile students = student_file(change);
                for (std::size_t i = 0; i < taken.records.size(); ++i) {
                    // taken.lines runs parallel to taken.records. The lines must come from rows
                    // that fault accepted, since operator[] would give 0 for an unknown line.
                    int number = rows.student_of_line[taken.lines[i]];
                    // school still shows the state before the import, so replaced wishes are not
                    // counted again: with a counter of 40 and 5 rows, 2 of them replacing, it
                    // becomes 43.
                    if (!school.students[static_cast<std::size_t>(number - 1)].has_wishes()) ++wishes;
                    students.write(number, taken.records[i]);
                }
                // Written through the same change as the records, so the counter and the students
                // it counts stay together.
                RecordFile counters = counter_file(change);
                write_counter(counters, Counter::Wishes, wishes);
            });
        },
        "Schüler mit Wünschen", "Schüler mit Wünschen");
}
