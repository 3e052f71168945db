/*
 * Describes the columns a student's row may have and tidies cells before they are checked: a class
 * label loses its leading zeros, with a note in the row, while a name with a question mark stays
 * as it is and yields a line of warning.
 */
#include "tool/import/student_cells.h"

#include "tool/school/refusal.h"

const std::vector<ImportColumn>& student_columns() {
    // Built on the first call and shared from then on, so the returned reference stays valid. An
    // entry inserted here needs the same place in `StudentColumn`.
    static const std::vector<ImportColumn> columns = {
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
        {.title = "Schüler-Nr.",
         .names = {"schülernr", "schülernummer", "schülerid", "schuelernr", "schuelernummer", "schuelerid", "id",
                   "studentid", "studentnumber", "pupilid"},
         .required = false,
         .named_only = true},
    };
    return columns;
}

Text without_leading_zeros(const Text& label) {
    std::size_t zeros = 0;
    auto digit = [](char ch) { return ch >= '0' && ch <= '9'; };
    while (zeros + 1 < label.size() && label[zeros] == '0' && digit(label[zeros + 1])) ++zeros;
    // A zero goes only while a digit follows it: "005b" becomes "5b" and "00" becomes "0", but
    // "0b" and "10a" stay.
    return label.substr(zeros);
}

void mend_class_label(InputRow& row, std::size_t column, const std::string& file_name) {
    Text& label = row.cells[column];
    Text mended = without_leading_zeros(label);
    if (mended == label) return;
    // The note quotes the old label, so it must be built before `label`, a reference into the row,
    // is overwritten.
    row.changes.push_back(
        at_line(file_name, row.line,
                "Klasse »" + cp437::to_utf8(label) + "« als »" + cp437::to_utf8(mended) + "« übernommen."));
    label = mended;
}

std::optional<std::string> question_mark_warning(const Text& name, long line, const std::string& file_name) {
    if (name.find('?') == std::string::npos) return std::nullopt;
    return at_line(file_name, line,
                   "»" + cp437::to_utf8(name) +
                       "« enthält ein Fragezeichen – die Tabelle hat hier wohl einen Buchstaben verloren; als "
                       "XLSX, ODS oder CSV in UTF-8 speichern.");
}
