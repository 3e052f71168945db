#pragma once
// A job file rendered beside itself: JOB-….PRN gives JOB-….pdf and JOB-….txt.
// The job file itself is only read.
#include <filesystem>

struct RenderedJob {
    std::filesystem::path pdf, text;
};

RenderedJob rendered_files(const std::filesystem::path& job);

// Throws std::runtime_error when the job cannot be read or a file not written.
// The job is read and the files are written relative to the job's folder,
// never through a link; a job file that is a link is refused. Leftover
// "….part" files of a rendering cut short are removed. With `keep_present`
// a PDF or text already there stays, and only the missing one is written.
RenderedJob render_job(const std::filesystem::path& job, int line_width, bool keep_present = false);
