/*
 * Offers the students who have no project to the user one after another. Their record numbers are
 * collected once, before printing and placing, and both work from that same list. Each accepted
 * placement is committed by itself, so skipping a later student leaves the earlier ones stored.
 */
#include "allocation/manual_distribution.h"

#include <vector>

#include "allocation/placement_dialog.h"
#include "printing/remaining_list.h"
#include "shell/data_steps.h"
#include "shell/status_screen.h"
#include "text/cp437.h"
#include "ui/geometry.h"
#include "ui/message_box.h"
#include "ui/wait_window.h"

namespace {

// The record numbers of the students without a project, ascending.
std::vector<long> collect_remaining(Selvatrix& app, const RecordView& students) {
    WaitWindow searching(app.machine,
                         {"Bitte warten Sie einen Moment...    "_cp, "... ich durchsuche die Schülerdatei."_cp});
    std::vector<long> remaining;
    for (long number = 1; number <= app.counters.students; ++number) {
        StudentRecord student = StudentRecord::parse(read_record(app, students, number, Place::CollectReadStudent));
        if (student.allocated_project() == 0) remaining.push_back(number);
    }
    return remaining;
}

Box question(Selvatrix& app, Text line) {
    // The width is taken before the text is moved into the box below. The 4 extra columns leave
    // room around the single line.
    int width = static_cast<int>(line.size()) + 4;
    return {.top = 13,
            .left = rounded_centre_column(kColumns, width),
            .rows = 4,
            .columns = width,
            .colours = app.colours[ColourGroup::Hint],
            .lines = {{1, std::move(line)}}};
}

// Any key other than N means yes, so Enter or Esc also starts the distribution.
bool place_now(Selvatrix& app) {
    Key key = show_box(app.machine, question(app, "Möchten Sie die Restverteilung jetzt sofort durchführen j/n?"_cp));
    return key_letter(key) != 'N';
}

void place_students(Selvatrix& app, const std::vector<long>& remaining, StudentFiles files) {
    for (long number : remaining) {
        // The list carries only numbers, so the full record with the wishes is fetched here, when
        // the student's turn comes.
        StudentRecord student = read_student(app, files.students, number);
        std::optional<int> project = placement_dialog(app, files.projects, student);
        // Esc in the dialog leaves this student without a project and goes on to the next. With
        // three remaining and Esc at the second, the first and third are still placed and
        // committed.
        if (!project) continue;
        place_remaining_student(app, files, number, student, *project);
        commit_step(app, files.change, Place::CommitPlacement, "Schüler zugeteilt: "_cp + student.named());
    }
}

}  // namespace

void manual_distribution(Selvatrix& app) {
    show_screen_title(app, "MANUELLE RESTVERTEILUNG"_cp);
    DataChange change = open_change(app);
    RecordFile counter_file = open_counter_file(app, change);
    RecordFile projects = open_project_file(app, change);
    RecordFile students = open_student_file(app, change);
    std::vector<long> remaining = collect_remaining(app, students);
    // Whether to start now is asked only after the list was printed; declining the list leads
    // straight to the placing. An N at the second question returns before any placement is
    // written.
    if (ask_j_or_n(app.machine,
                   question(app, "Möchten Sie eine Liste der noch zu verteilenden Schüler drucken j/n?"_cp))) {
        print_remaining_list(app, students, remaining);
        if (!place_now(app)) return;
    }
    place_students(app, remaining, StudentFiles{change, counter_file, projects, students});
}
