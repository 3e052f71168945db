/*
 * Moves class labels up by one school year, with the user's consent asked before and after. The
 * labels in use are read from the student file into a table of old and proposed labels, which the
 * user walks through and may correct. Until the final question is answered with yes, the work
 * stays in memory. The rewrite then looks up each student's label in the finished table and
 * commits the result as one change.
 */
#include "mondoklar/new_school_year.h"

#include <algorithm>

#include "data/student_record.h"
#include "mondoklar/editor_screen.h"
#include "ui/message_box.h"
#include "ui/wait_window.h"

namespace {

struct LabelChange {
    Text old_label, new_label;  // as the class-label field holds them
};

bool warned_and_confirmed(Mondoklar& app) {
    print_heading(app, 19, "Schülerdaten für neues Schuljahr übernehmen"_cp);
    Box box{.top = 7,
            .left = 13,
            .rows = 11,
            .columns = 56,
            .colours = {15, 2},
            .title = " ACHTUNG! "_cp,
            .lines = {{2, "Bevor Sie  diesen Programmteil  durchlaufen, sollten"_cp},
                      {3, "Sie  eine Kopie der Schülerdatei angelegt  haben, um"_cp},
                      {4, "eventuellen Datenverlusten vorzubeugen:"_cp, 2},
                      {5, "Die von »MONDO-KLAR« an dieser Stelle durchgeführten"_cp},
                      {6, "Veränderungen  wieder rückgängig zu  machen, ist nur"_cp},
                      {7, "mit einem großen Aufwand an Zeit und insbesondere an"_cp},
                      {8, "Geduld möglich!"_cp, 2}},
            .bottom_title = " Mit »ESC« ins Hauptmenü, bestätigen mit »ENTER« "_cp};
    return ask_enter_or_esc(app.machine, box);
}

std::vector<LabelChange> collect_labels(Mondoklar& app) {
    WaitWindow loading(app.machine,
                       {"Bitte warten Sie einen Moment,"_cp, "ich lade die Klassen/Kursbezeichnungen..."_cp},
                       {.top = 11, .left = 18, .columns = 45});
    open_editor_files(app);
    std::vector<Text> labels;
    for (long record = 1; record <= app.counters.students; ++record) {
        Text label = StudentRecord::parse(app.guard([&] { return app.student_file.read(record); })).class_field;
        // The search runs from the back, so a label that was just added is found at once. Each
        // label enters the table once, however many students share it.
        if (std::find(labels.rbegin(), labels.rend(), label) == labels.rend()) labels.push_back(label);
    }
    sort_list(labels);
    std::vector<LabelChange> table;
    for (const Text& label : labels) table.push_back({label, proposed_label(label)});
    return table;
}

Text ask_new_label(Mondoklar& app, const Text& old_label) {
    Text label =
        ask_class_label_on_status_line(app, "Neue Klassenbezeichnung für ehemals »"_cp + old_label + "«:"_cp, 14, 60);
    blank(app, kStatusRow, 14, 60, app.attr(ColourGroup::Command));
    return StudentRecord::class_field_of(label);
}

void confirm_proposals(Mondoklar& app, std::vector<LabelChange>& table) {
    print_work(app, 9, 17, "Bestätigen Sie die Umsetzvorschläge mit »ENTER«,"_cp);
    print_work(app, 11, 18, "oder drücken Sie »ESC« zur manuellen Eingabe:"_cp);
    std::size_t entry = 0;
    // Enter or Down on the last entry ends the loop, as does a label typed there; an empty table
    // skips it. Going back with Up shows a typed label again, since it replaced the proposal in
    // the table.
    while (entry < table.size()) {
        LabelChange& change = table[entry];
        app.machine.screen.put(15, 30, change.old_label + "   --->   "_cp + change.new_label, colour_attribute(15, 3));
        Key key = app.machine.wait_key();
        if (key == Key::Enter || key == Key::Down) {
            ++entry;
        } else if (key == Key::Up) {
            if (entry > 0) --entry;
        } else if (key == Key::Esc) {
            change.new_label = ask_new_label(app, change.old_label);
            ++entry;
        }
    }
    blank(app, 9, 17, 50, app.attr(ColourGroup::Work));
    blank(app, 11, 18, 50, app.attr(ColourGroup::Work));
    blank(app, 15, 30, 22, app.attr(ColourGroup::Work));
}

bool changes_to_be_saved(Mondoklar& app) {
    Box box{.top = 11,
            .left = 12,
            .rows = 5,
            .columns = 58,
            .colours = {15, 1},
            .title = " Sicherheitsabfrage "_cp,
            .lines = {{2, "Wollen Sie die Veränderungen wirklich abspeichern j/n?"_cp}}};
    return ask_j_or_n(app.machine, box);
}

// Every student in use gets the new label of its class, in one change: a
// failure part-way leaves the file as it was, and a second run cannot
// promote some classes twice.
void rewrite_labels(Mondoklar& app, const std::vector<LabelChange>& table) {
    WaitWindow writing(app.machine, {"Bitte warten Sie einen Moment,"_cp, "ich aktualisiere die Schülerdatei..."_cp},
                       {.top = 11, .left = 21, .columns = 40});
    // The views opened by collect_labels are closed before the same files are opened for writing,
    // and stay closed until open_editor_files runs again.
    app.close_files();
    ClassChange change = open_change(app);
    if (app.counters.students > 0)
        app.guard([&] {
            // The bytes of the file as read; records past the count stay as they are.
            std::string bytes = change.change.whole(data_file::kStudents);
            auto in_use = static_cast<std::size_t>(app.counters.students) * StudentRecord::kLength;
            // A file shorter than the count is filled with zero bytes, so that every slice below
            // has its full length and replace stays inside the string.
            if (bytes.size() < in_use) bytes.resize(in_use, '\0');
            for (std::size_t start = 0; start < in_use; start += StudentRecord::kLength) {
                StudentRecord student =
                    StudentRecord::parse(std::string_view(bytes).substr(start, StudentRecord::kLength));
                // Each record is looked up once, by the label it was read with. With 5A to 6A and
                // 6A to 7A in the table, a student of 5A ends in 6A and is not carried on to 7A. A
                // label not in the table stays.
                auto change = std::find_if(table.begin(), table.end(),
                                           [&](const LabelChange& c) { return c.old_label == student.class_field; });
                if (change != table.end()) student.class_field = change->new_label;
                bytes.replace(start, StudentRecord::kLength, student.bytes());
            }
            change.change.replace(data_file::kStudents, bytes);
        });
    commit_change(app, change, "Neues Schuljahr"_cp);
}

}  // namespace

// The first matching rule returns, so a label moves by one step only. Digits 5 to 8 are tried in
// that order, wherever they stand in the label: 5A becomes 6A and 8B becomes 9B. A label that fits
// no rule, such as MSS 13, comes back unchanged.
Text proposed_label(const Text& old_label) {
    for (char digit : {'5', '6', '7', '8'}) {
        auto at = old_label.find(digit);
        if (at != Text::npos) {
            Text label = old_label;
            label[at] = static_cast<char>(digit + 1);
            return label;
        }
    }
    if (auto at = old_label.find('9'); at != Text::npos) {
        // A 9 in the first place leaves no room for the 10: the label stays.
        if (at == 0) return old_label;
        Text label = old_label;
        // The character before the 9 gives way to the 1, so the length stays: a blank, 9 and A
        // become 10A.
        label.replace(at - 1, 2, "10"_cp);
        return label;
    }
    // From here the whole label is replaced, so the class letter goes: 10A and 10B both become MSS
    // 11.
    if (old_label.find("10"_cp) != Text::npos) return "MSS 11"_cp;
    if (old_label.find("11"_cp) != Text::npos) return "MSS 12"_cp;
    if (old_label.find("12"_cp) != Text::npos) return "MSS 13"_cp;
    return old_label;
}

void new_school_year(Mondoklar& app) {
    if (!warned_and_confirmed(app)) {
        blank(app, kHeadingRow, 19, 55, app.attr(ColourGroup::Command));
        return;
    }
    std::vector<LabelChange> table = collect_labels(app);
    confirm_proposals(app, table);
    // Up to here the student file was only read, so a no leaves nothing to undo.
    if (changes_to_be_saved(app)) rewrite_labels(app, table);
    blank(app, kHeadingRow, 19, 60, app.attr(ColourGroup::Command));
}
