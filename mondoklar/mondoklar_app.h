#pragma once
// The program-wide values of MONDO-KLAR, read at start-up and kept for the
// whole run, and the student and counter files of the data directory.
#include <cstdint>
#include <string>
#include <utility>

#include "data/colour_scheme.h"
#include "data/counters.h"
#include "data/data_files.h"
#include "files/data_change.h"
#include "machine/machine.h"
#include "text/cp437.h"
#include "ui/control_flow.h"

struct Mondoklar;

// The one error handler: shows the problem; true retries the failing step.
// Esc ends the program at once.
bool retry_after_error(Mondoklar& app, int number);

struct Mondoklar {
    explicit Mondoklar(Machine& machine_in) : machine(machine_in) {}

    Machine& machine;
    Text data_path;
    ColourScheme colours = mondoklar_default_colours();
    Counters counters;
    Text date_text;
    // The data directory, held for the whole run from before its first file is opened.
    FolderLock data_folder;
    // Open for reading from the open step until the next one or the exit.
    RecordView counter_file;
    RecordView student_file;

    std::uint8_t attr(ColourGroup group) const {
        return colour_attribute(colours[group].foreground, colours[group].background);
    }
    // Bright white on the command-line background: headings and questions.
    std::uint8_t heading_attr() const { return colour_attribute(15, colours[ColourGroup::Command].background); }
    Text file(const Text& name) const { return data_file_path(data_path, name); }

    void close_files() {
        counter_file.close();
        student_file.close();
    }

    // Runs a fallible step until it succeeds or the user ends the program.
    template <class Step>
    auto guard(Step&& step) -> decltype(step()) {
        return guarded(std::forward<Step>(step), [&](int number) {
            if (retry_after_error(*this, number)) return Decision::Retry;
            close_files();
            return Decision::End;
        });
    }
};

// Closes all files, then opens ANZAHL.DAT and SCHUELER.DAT of the data path
// for reading.
void open_editor_files(Mondoklar& app);

// One change of the data directory and the two files most changes write,
// opened for writing before its first write and committed as a whole. A
// failing open or commit shows the problem: Enter tries again, Esc ends the
// program with nothing of the change written.
struct ClassChange {
    DataChange change;
    RecordFile counters;
    RecordFile students;
};
ClassChange open_change(Mondoklar& app);
void commit_change(Mondoklar& app, ClassChange& change, const Text& step);
