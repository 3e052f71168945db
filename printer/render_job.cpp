/*
 * Turns a job file into a PDF and a plain text with the same stem, both made from one layout of
 * the pages. The names are checked first, then leftovers go, then the job is read and laid out,
 * and only then is anything written, so an unreadable job leaves finished files as they were.
 */
#include "printer/render_job.h"

#include <stdexcept>

#include "files/disk_steps.h"
#include "files/open_folder.h"
#include "printer/job_pages.h"
#include "printer/pdf_pages.h"
#include "printer/plain_text.h"

namespace fs = std::filesystem;

RenderedJob rendered_files(const fs::path& job) {
    RenderedJob files{job, job};
    files.pdf.replace_extension(".pdf");
    files.text.replace_extension(".txt");
    return files;
}

RenderedJob render_job(const fs::path& job, int line_width, const RenderChoices& choices) {
    return render_job(OpenFolder(job.parent_path()), job, line_width, choices);
}

RenderedJob render_job(const OpenFolder& folder, const fs::path& job, int line_width, const RenderChoices& choices) {
    RenderedJob files = rendered_files(job);
    // Such a job would be its own output and be overwritten: A.pdf gives A.pdf again. The check
    // therefore stands before the first removal.
    if (files.pdf == job || files.text == job)
        throw std::runtime_error(job.string() + " ist kein Druckauftrag (die Endung ist .pdf oder .txt)");
    const std::string pdf = files.pdf.filename(), text = files.text.filename();
    folder.remove(pdf + ".part");
    folder.remove(text + ".part");
    PaperLayout paper;
    paper.line_width = line_width;
    paper.page_length = PdfSheet::printer_page_length();
    std::vector<PrintedPage> pages = lay_out_job(folder.read(job.filename()), paper, choices.sheet_starts);
    // Each file is judged alone, so with only the PDF present the text is still written.
    if (!choices.keep_present || !folder.holds(pdf))
        folder.write_whole(pdf, [&](int fd) { write_pdf(pages, fd, job.filename().string()); });
    if (!choices.keep_present || !folder.holds(text)) {
        std::string plain = plain_text(pages);
        folder.write_whole(text, [&](int fd) {
            if (disk::write_all(fd, plain) < plain.size())
                throw std::runtime_error(files.text.string() + " lässt sich nicht schreiben");
        });
    }
    return files;
}
