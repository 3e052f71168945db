/*
 * Converts between the records of the colour file and six colour pairs, and supplies two sets of
 * defaults. A pair stands or falls as a whole: one bad number replaces both.
 */
#include "data/colour_scheme.h"

#include "data/number_field.h"

ColourScheme selvatrix_default_colours() {
    return {{{{7, 0}, {5, 2}, {15, 5}, {0, 7}, {15, 2}, {7, 1}}}};
}

ColourScheme mondoklar_default_colours() {
    return {{{{0, 7}, {5, 2}, {15, 5}, {1, 6}, {15, 2}, {7, 1}}}};
}

bool valid_pair(ColourPair pair) {
    auto in_range = [](int colour) { return colour >= 0 && colour <= 15; };
    return in_range(pair.foreground) && in_range(pair.background) && pair.foreground != pair.background;
}

ColourScheme read_colour_scheme(const RecordView& file, const ColourScheme& defaults) {
    ColourScheme scheme;
    for (std::size_t group = 0; group < scheme.pairs.size(); ++group) {
        ColourPair pair;
        // Records count from 1, two to a group: group 2 reads records 5 and 6.
        pair.foreground = static_cast<int>(field_value(file.read(static_cast<long>(2 * group + 1))));
        pair.background = static_cast<int>(field_value(file.read(static_cast<long>(2 * group + 2))));
        // A blank pair reads as 0 and 0, fails for being equal, and takes its default.
        scheme.pairs[group] = valid_pair(pair) ? pair : defaults.pairs[group];
    }
    return scheme;
}

Text colour_scheme_text(const ColourScheme& scheme) {
    Text text;
    for (const auto& pair : scheme.pairs) text += number_field(pair.foreground, 2) + number_field(pair.background, 2);
    return text;
}
