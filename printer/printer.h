#pragma once
// The printer device "LPT1:": the folder LPT1 of the drive root. Each printed
// list is one job file of raw printer bytes, opened with the list's first
// byte and closed when the list ends. A missing folder is a printer that is
// switched off: writing fails with 25 and a retry writes the same bytes again.
// Job files are created in the opened folder, never through a link, and
// never over a file already there.
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "files/clock.h"
#include "files/dos_error.h"
#include "text/cp437.h"

// Thrown by what finishes a job when it cannot; what() is why, in one line
// for the screen (UTF-8).
struct JobNotFinished : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A closed job: its file, the widest line width set while it printed, and
// where a new sheet was put in (byte offsets in the job), so that its pages
// can follow the sheets also where the list gave no form feed.
struct PrintedJob {
    std::filesystem::path file;
    int line_width;
    std::vector<std::size_t> sheet_starts = {};
};

class Printer;

// A job gathered whole (JobText) printed line by line and closed; returns
// its file. A failing write closes the job as far as it got and is thrown.
std::filesystem::path print_whole_job(Printer& printer, const Text& job);

// "JOB-YYYYMMDD-HHMMSS-NNN": how a job's file name begins, before the
// list's name and the extension.
std::string job_name(const DateTime& at, int number);

class Printer {
  public:
    Printer(std::filesystem::path root, Clock& clock, FaultSwitch& faults);
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // A write that failed part-way and is retried with the same bytes puts
    // down only what is still missing, so the job holds them once.
    void write(const Text& bytes);
    // The line width call; it sends nothing to the printer, and holds for
    // every later list as on DOS.
    void set_width(int width);
    // A new sheet is put in before the next byte of the job.
    void next_sheet();
    // The list's name for the job its next byte opens: it follows the time
    // and the counter in the job's file name ("JOB-20270103-123019-001
    // Projektliste.PRN", and so the PDF and the text beside it), each
    // character a file name cannot hold replaced by "_". It holds until the
    // job ends.
    void name_next_job(const Text& name) { next_name_ = name; }
    // Closes the job; returns its file, or an empty path when nothing was
    // printed. The closed job goes to what the program does with finished
    // jobs (when_job_ends); since lists end in destructors, a failure there
    // is not thrown but leaves the job among the unfinished ones.
    std::filesystem::path end_job();
    bool job_open() const { return job_fd_ >= 0; }

    void when_job_ends(std::function<void(const PrintedJob&)> finish) { finish_ = std::move(finish); }
    const std::vector<PrintedJob>& unfinished() const { return unfinished_; }
    // Finishes the unfinished jobs again, oldest first; a failure is thrown
    // and leaves that job and the later ones unfinished.
    void finish_unfinished();
    // The unfinished jobs stay as far as they got.
    void forget_unfinished() { unfinished_.clear(); }
    // Why the last job was left unfinished, as a line for the screen; empty
    // when the finishing did not say.
    const std::string& failure_reason() const { return failure_reason_; }

    std::filesystem::path folder() const { return root_ / "LPT1"; }
    // Job files, oldest first.
    std::vector<std::filesystem::path> jobs() const;

  private:
    void open_job();
    void close_job_file();

    std::filesystem::path root_;
    Clock& clock_;
    FaultSwitch& faults_;
    int job_fd_ = -1;
    Text failed_write_;            // the bytes of a write that failed part-way
    std::size_t failed_done_ = 0;  // how many of them are in the job
    std::size_t written_ = 0;      // bytes of the job
    PrintedJob current_{{}, 0};
    int width_ = 80;
    Text next_name_;
    std::function<void(const PrintedJob&)> finish_;
    std::vector<PrintedJob> unfinished_;
    std::string failure_reason_;
};
