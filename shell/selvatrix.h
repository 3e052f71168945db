#pragma once
// The program-wide values of SELVA-TRIX, owned by the shell for the whole run
// and changed in place by the menu functions.
#include <cstdint>
#include <string>
#include <utility>

#include "data/colour_scheme.h"
#include "data/counters.h"
#include "data/data_files.h"
#include "data/profile.h"
#include "machine/machine.h"
#include "shell/places.h"
#include "ui/control_flow.h"

struct Selvatrix;

// Every pair 0 on 0: how the colours stand before A:\STFARBEN.DAT is read.
inline ColourScheme unread_colour_scheme() {
    ColourScheme scheme;
    scheme.pairs.fill(ColourPair{0, 0});
    return scheme;
}

// The one error handler: what to do about error `number` at `place`.
Decision handle_error(Selvatrix& app, int number, Place place);

struct Selvatrix {
    explicit Selvatrix(Machine& machine_in) : machine(machine_in) {}

    Machine& machine;
    Text data_path = kDefaultDataPath;
    // The folder of the data path, held from start-up on (see shell/data_folder.h).
    FolderLock data_folder;
    Text header_line;
    int lowest_grade = kDefaultLowestGrade;
    int highest_grade = kDefaultHighestGrade;
    ColourScheme colours = unread_colour_scheme();
    Counters counters;
    Text date_text;
    bool status_screen_drawn = false;

    std::uint8_t attr(ColourGroup group) const {
        return colour_attribute(colours[group].foreground, colours[group].background);
    }
    // Foreground and background swapped.
    std::uint8_t inverted(ColourGroup group) const {
        return colour_attribute(colours[group].background, colours[group].foreground);
    }
    // Bright white on the work-area background: how accepted values show.
    std::uint8_t value_attr() const { return colour_attribute(15, colours[ColourGroup::Work].background); }
    Text file(const Text& name) const { return data_file_path(data_path, name); }

    // Runs a fallible step; on a DOS error the handler decides: retry runs it
    // again, skip returns the step's default, the others leave by exception.
    template <class Step>
    auto guard(Place place, Step&& step) -> decltype(step());
};

template <class Step>
auto Selvatrix::guard(Place place, Step&& step) -> decltype(step()) {
    return guarded(std::forward<Step>(step), [&](int number) { return handle_error(*this, number, place); });
}
