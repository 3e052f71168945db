#pragma once
// A job file rendered beside itself: JOB-….PRN gives JOB-….pdf and JOB-….txt.
// The job file itself is only read.
#include <cstddef>
#include <filesystem>
#include <vector>

#include "files/open_folder.h"

struct RenderedJob {
    std::filesystem::path pdf, text;
};

RenderedJob rendered_files(const std::filesystem::path& job);

struct RenderChoices {
    std::vector<std::size_t> sheet_starts = {};  // where a new sheet was put in (lay_out_job)
    bool keep_present = false;                   // a PDF or text already there stays; only a missing one is written
};

// Throws std::runtime_error when the job cannot be read or a file not written.
// The job is read and the files are written relative to the job's folder,
// never through a link; a job file that is a link is refused. Leftover
// "….part" files of a rendering cut short are removed.
RenderedJob render_job(const std::filesystem::path& job, int line_width, const RenderChoices& choices = {});
// The same in the job's folder opened already.
RenderedJob render_job(const OpenFolder& folder, const std::filesystem::path& job, int line_width,
                       const RenderChoices& choices = {});
