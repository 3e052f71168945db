#pragma once
// A job file rendered beside itself: JOB-….PRN gives JOB-….pdf and JOB-….txt.
// The job file itself is only read.
#include <filesystem>

struct RenderedJob {
    std::filesystem::path pdf, text;
};

RenderedJob rendered_files(const std::filesystem::path& job);

// Throws std::runtime_error when the job cannot be read or a file not written.
RenderedJob render_job(const std::filesystem::path& job, int line_width);
