#pragma once
// selvatrix-tool round: opening, following, closing, publishing and
// removing the online wish round of a drive root (round/). Each command
// takes the locks it needs itself: open, close and publish those of the
// drive root, the data directory and the round; remove those of the root and
// the round; status none. Failures are thrown as Refusal or with a line of
// their own (RootBusy, RoundBusy, NoRound, FolderBusy).
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "files/clock.h"
#include "files/dos_error.h"
#include "printer/printer.h"

struct RoundRun {
    std::filesystem::path root;
    Clock& clock;
    FaultSwitch& faults;
    std::ostream& out;
    std::function<void(Printer&)> finish_jobs;  // what becomes of a printed list
};

struct OpenRoundOptions {
    std::optional<std::string> data_path;  // --path; else the profile's
    std::string classes;                   // "5a,5b"; empty with all
    bool all = false;
    std::string deadline;  // "YYYY-MM-DD HH:MM"
    std::string listen;    // "ADDRESS:PORT"
    std::string reserved;  // "3,7"
    bool same_allowed = false;
    bool https = false;
};

int open_round(RoundRun& run, const OpenRoundOptions& options);
int close_round(RoundRun& run, bool dry_run, bool online_wins);
int remove_round(RoundRun& run);
int round_status(RoundRun& run, bool missing, bool print);
int publish_round(RoundRun& run);
