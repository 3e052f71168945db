#pragma once
#include "shell/selvatrix.h"

// From program start to the status screen: seed, date text, title window,
// profile, colour scheme, counters, the wait for a key, the status screen
// without its menu bar.
void start_up(Selvatrix& app);

// Reads A:\PROFIL.DAT item by item at the given places (start-up or setup editor).
struct ProfilePlaces {
    Place open, path, header, lowest, highest;
};
inline constexpr ProfilePlaces kStartUpProfilePlaces{.open = Place::OpenProfile,
                                                     .path = Place::ReadProfilePath,
                                                     .header = Place::ReadProfileHeader,
                                                     .lowest = Place::ReadProfileLowestGrade,
                                                     .highest = Place::ReadProfileHighestGrade};
void read_profile(Selvatrix& app, const ProfilePlaces& places);
