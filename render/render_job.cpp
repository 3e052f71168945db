/*
 * Turns a job file into a PDF and a plain text beside it. The job is read and laid out once, and
 * both outputs come from the same pages, so their page breaks agree.
 */
#include "render/render_job.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "render/job_pages.h"
#include "render/pdf_pages.h"
#include "render/plain_text.h"

namespace fs = std::filesystem;

namespace {

std::string read_job(const fs::path& job) {
    std::ifstream in(job, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + job.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // An empty job sets no error on `in`, so it gives an empty string instead of a failure.
    if (in.bad()) throw std::runtime_error("cannot read " + job.string());
    return bytes.str();
}

// Through a temporary file, so a failure leaves an earlier file as it was.
void write_text(const fs::path& path, const std::string& text) {
    fs::path partial = path;
    partial += ".part";
    std::error_code ec;
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closing flushes the buffer, so a full disk shows in the check below and not after the
        // rename.
        out.close();
        if (!out) {
            fs::remove(partial, ec);
            throw std::runtime_error("cannot write " + path.string());
        }
    }
    fs::rename(partial, path, ec);
    if (ec) {
        fs::remove(partial, ec);
        throw std::runtime_error("cannot write " + path.string() + ": " + ec.message());
    }
}

}  // namespace

RenderedJob rendered_files(const fs::path& job) {
    RenderedJob files{job, job};
    files.pdf.replace_extension(".pdf");
    files.text.replace_extension(".txt");
    return files;
}

RenderedJob render_job(const fs::path& job, int line_width) {
    RenderedJob files = rendered_files(job);
    // For a job that already ends in .pdf or .txt, the new name equals the old one, and writing
    // would replace the job itself.
    if (files.pdf == job || files.text == job)
        throw std::runtime_error(job.string() + " is not a job file (it ends in .pdf or .txt)");
    PaperLayout paper;
    paper.line_width = line_width;
    paper.page_length = PdfSheet::printer_page_length();
    std::vector<PrintedPage> pages = lay_out_job(read_job(job), paper);
    write_pdf(pages, files.pdf, job.filename().string());
    write_text(files.text, plain_text(pages));
    return files;
}
