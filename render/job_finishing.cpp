/*
 * Hooks into the end of a print job: the job is rendered, and its PDF is sent on if a command is
 * set. Runtime errors on the way become device faults.
 */
#include "render/job_finishing.h"

#include <stdexcept>

#include "render/render_job.h"
#include "render/send_command.h"

namespace fs = std::filesystem;

void finish_printed_job(const PrintedJob& job, const fs::path& root) {
    try {
        RenderedJob files = render_job(job.file, job.line_width);
        std::vector<std::string> command = send_command(root);
        if (!command.empty()) send_pdf(command, files.pdf, job.file.parent_path() / "send.log");
    } catch (const std::runtime_error& error) {
        throw DosError(dos::kDeviceFault, error.what());
    }
}

void finish_jobs_with_pdf_and_text(Printer& printer) {
    fs::path root = printer.folder().parent_path();
    // `root` is captured by value, since the hook outlives this function's locals.
    printer.when_job_ends([root](const PrintedJob& job) { finish_printed_job(job, root); });
}
