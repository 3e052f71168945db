/*
 * Turns the records of a School into sheets for export, each with a header and one row per record.
 * The builders walk the records in stored order and count from 1, so "Nr" is the record number
 * that the "Projekt" column of the allocation refers to. Text fields go through cell_of, while
 * grades and counts stay numbers. The student and allocation sheets get the school's own numbers
 * last, once all their rows stand.
 */
#include "tool/export/export_sheets.h"

#include "text/cp437.h"
#include "tool/school/wish_rank.h"

std::string cell_of(const Text& field) {
    return cp437::to_utf8(trim_left(trim_right(field)));
}

namespace {

// A blank for no wish, as the forms take it.
Cell wish_cell(int wish) {
    return wish > 0 ? Cell{static_cast<long>(wish)} : Cell{std::string()};
}

// The school's number beside the record number, where the directory keeps
// numbers: as text, so that leading zeros stay.
void add_student_numbers(const School& school, Sheet& sheet) {
    if (!school.keeps_student_numbers) return;
    sheet.header.insert(sheet.header.begin() + 1, "Schüler-Nr.");
    // Row s is taken to belong to student s, so the sheet must hold one row per student in record
    // order, and student_numbers an entry for each. The insertion at 1 relies on "Nr" being the
    // first column.
    for (std::size_t s = 0; s < sheet.rows.size(); ++s)
        sheet.rows[s].insert(sheet.rows[s].begin() + 1, Cell{cell_of(school.student_numbers[s])});
}

}  // namespace

Sheet students_sheet(const School& school) {
    Sheet sheet{"Schüler", {"Nr", "Nachname", "Vorname", "Klasse", "Wunsch 1", "Wunsch 2", "Wunsch 3"}, {}};
    long number = 0;
    for (const StudentRecord& student : school.students)
        sheet.rows.push_back({++number, cell_of(student.surname), cell_of(student.first_name),
                              cell_of(student.class_field), wish_cell(student.wish(1)), wish_cell(student.wish(2)),
                              wish_cell(student.wish(3))});
    add_student_numbers(school, sheet);
    return sheet;
}

Sheet projects_sheet(const School& school) {
    Sheet sheet{"Projekte",
                {"Nr", "Thema", "Projektleiter", "von Klasse", "bis Klasse", "Minimum", "Maximum", "Zugeteilt"},
                {}};
    long number = 0;
    for (const ProjectRecord& project : school.projects)
        sheet.rows.push_back({++number, cell_of(project.topic), cell_of(project.leader),
                              static_cast<long>(project.lowest_grade()), static_cast<long>(project.highest_grade()),
                              static_cast<long>(project.minimum()), static_cast<long>(project.maximum()),
                              static_cast<long>(project.allocated_count())});
    return sheet;
}

Sheet allocation_sheet(const School& school) {
    Sheet sheet{"Zuteilung", {"Nr", "Nachname", "Vorname", "Klasse", "Projekt", "Thema", "Wunsch"}, {}};
    long number = 0;
    for (const StudentRecord& student : school.students) {
        int project = allocated_project(school, student);
        std::vector<Cell> row = {++number, cell_of(student.surname), cell_of(student.first_name),
                                 cell_of(student.class_field)};
        // Without a project, three blanks fill the row up to the seven columns of the header.
        if (project == 0) {
            row.insert(row.end(), {std::string(), std::string(), std::string()});
        } else {
            // Project 7 for a student with wishes 4, 7 and 2 gives rank 2; a rank of 0 becomes
            // "keiner".
            int rank = wish_rank(student, project);
            row.insert(row.end(), {static_cast<long>(project), cell_of(school.project(project).topic),
                                   rank > 0 ? Cell{static_cast<long>(rank)} : Cell{std::string("keiner")}});
        }
        sheet.rows.push_back(std::move(row));
    }
    add_student_numbers(school, sheet);
    return sheet;
}
