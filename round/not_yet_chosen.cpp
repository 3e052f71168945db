/*
 * Lays out a list of the students without wishes for each class and hands it to the printer as a
 * job of its own. print_not_yet_chosen takes the classes from class_progress, skips those where no
 * one is missing and prints the bytes that not_yet_chosen_job builds. list_name serves both as the
 * title inside the job and as the name given to the printer, so the two agree.
 */
#include "round/not_yet_chosen.h"

#include "printer/list_text.h"
#include "printer/paged_list.h"
#include "round/round_time.h"

namespace {

constexpr int kPageWidth = 80;

Text centred(const Text& text) {
    return blanks(centring_blanks(kPageWidth, static_cast<int>(text.size()))) + text;
}

// "Noch nicht gewählt 7b": the job's name in the printer folder.
Text list_name(const ClassProgress& progress) {
    return "Noch nicht gewählt "_cp + progress.class_label;
}

}  // namespace

Text not_yet_chosen_job(const Round& round, const ClassProgress& progress, const DateTime& now) {
    using namespace escp;
    JobText job(list_name(progress));
    job.header(round.snapshot().header_line);
    job.empty_lines(2);
    // The bold code stands outside centred, which counts every byte of its text; inside, the
    // escape bytes would push the heading off centre.
    job.line(kBoldOn + centred("Noch nicht gewählt: Klasse "_cp + progress.class_label));
    job.line(kBoldOff);
    job.line(centred(cp437::from_utf8(std::to_string(progress.chosen) + " von " + std::to_string(progress.students) +
                                      " gewählt, Stand " + shown_deadline(now))));
    job.line(centred(cp437::from_utf8("Wahlschluss " + shown_deadline(round.deadline()))));
    job.line();
    PagedList pages(job, {.first_page = 50, .later_pages = 56});
    const int count = static_cast<int>(progress.missing.size());
    for (int row = 1; row <= count; ++row) {
        const RoundStudent& student = *progress.missing[static_cast<std::size_t>(row - 1)];
        // Sets the number flush right in six columns: row 7 gets five blanks, row 12 gets four.
        job.line(blanks(6 - static_cast<int>(decimal(row).size())) + decimal(row) + "  "_cp +
                 trim_right(student.surname) + ", "_cp + trim_right(student.first_name));
        // The argument tells whether another name follows; it is false only for the last.
        pages.entry_done(row < count);
    }
    job.form_feed();
    return job.bytes();
}

std::vector<std::filesystem::path> print_not_yet_chosen(const Round& round, Printer& printer, const DateTime& now) {
    std::vector<std::filesystem::path> jobs;
    for (const ClassProgress& progress : class_progress(round)) {
        if (progress.missing.empty()) continue;
        printer.name_next_job(list_name(progress));
        jobs.push_back(print_whole_job(printer, not_yet_chosen_job(round, progress, now)));
    }
    return jobs;
}
