/*
 * Renders a finished print job and then sends its PDF if a send command is set, each step starting
 * only once the one before has succeeded. The folder is opened once and serves the rendering, the
 * log and the sending. Failures caught here become a JobNotFinished with a short line of text.
 */
#include "printer/job_finishing.h"

#include <optional>
#include <stdexcept>

#include "files/open_folder.h"
#include "printer/render_job.h"
#include "printer/send_command.h"

namespace fs = std::filesystem;

void finish_printed_job(const PrintedJob& job, const fs::path& root) {
    // An optional, so that the folder can be opened inside the try and still be used after it.
    std::optional<OpenFolder> folder;
    try {
        folder.emplace(job.file.parent_path());
    } catch (const std::runtime_error&) {
        throw JobNotFinished("Der Ordner LPT1 ist nicht mehr zu öffnen.");
    }
    // The job is rendered first, so that a list has its PDF and text whatever the sending does.
    RenderedJob files;
    try {
        files = render_job(*folder, job.file, job.line_width, {.sheet_starts = job.sheet_starts});
    } catch (const std::runtime_error& error) {
        log_line(*folder, error.what());
        throw JobNotFinished("PDF und Text zum Druckauftrag fehlen; der Grund steht in LPT1\\send.log.");
    }
    std::vector<std::string> command;
    try {
        command = send_command(root);
    } catch (const SettingsRefused& refused) {
        log_line(*folder, refused.what());
        throw JobNotFinished("printer.conf, Zeile " + std::to_string(refused.line) +
                             ", ist nicht lesbar; der Grund steht in LPT1\\send.log.");
    }
    // No command means nothing is to be sent; the job counts as finished.
    if (command.empty()) return;
    try {
        send_pdf(command, *folder, files.pdf.filename(), *folder);
    } catch (const std::runtime_error&) {
        throw JobNotFinished("Das Senden an den Drucker misslang; Näheres in LPT1\\send.log.");
    }
}

void finish_jobs_with_pdf_and_text(Printer& printer) {
    fs::path root = printer.folder().parent_path();
    // root is captured by value because the callback may run after this function has returned.
    printer.when_job_ends([root](const PrintedJob& job) { finish_printed_job(job, root); });
}
