/*
 * Lets the user walk through the foreground and background colours of six groups and change each
 * in place. The scheme is edited as text in a SchemeText, while the colours in use stay untouched.
 * change_colours alternates between step_colour, which handles keys until one of them leaves the
 * colour, and moved, which turns that key into the next selection. After Esc the text is compared
 * with the copy taken at the start, and only a difference leads to write_colours, which writes the
 * file and then puts the new scheme into use.
 */
#include "setup/colour_settings.h"

#include <array>
#include <optional>

#include "data/number_field.h"
#include "shell/status_screen.h"
#include "text/cp437.h"

namespace {

constexpr int kLabelColumn = 2, kForegroundColumn = 30, kSentenceColumn = 43, kBackgroundColumn = 55;
constexpr int kFirstRow = 8, kGroups = 6;

// Adjective stems, to which "e" (the writing) or "em" (the background) is appended.
const std::array<const char*, 16> kColourNames = {
    "schwarz", "blau",     "grün",     "türkis",     "rot",     "violett",     "braun", "weiß",
    "grau",    "hellblau", "hellgrün", "helltürkis", "hellrot", "hellviolett", "gelb",  "leuchtweiß",
};

const std::array<const char*, kGroups> kGroupLabels = {
    "Farben im Arbeitsbereich:", "Farben der Kommandozeilen:", "Farben der Fehlermeldungen:",
    "Farben der Eingabemasken:", "Farben der Hinweisfenster:", "Farben der Menüfenster:",
};

// The colour name right-aligned in 11 characters, with its ending.
Text colour_word(int colour, std::string_view ending) {
    // Converted before it is measured: in UTF-8 an umlaut takes two bytes, and the padding would
    // come out too short.
    Text name = cp437::from_utf8(kColourNames[static_cast<std::size_t>(colour)]);
    Text word;
    // The fixed width lets a short name wipe out a longer one shown before it: "rot" gets 8
    // blanks, "hellviolett" none.
    for (std::size_t blanks = name.size(); blanks < 11; ++blanks) word += " "_cp;
    return word + name + cp437::from_utf8(ending);
}

// Every second row is used: groups 0 to 5 stand in rows 8 to 18, which leaves rows 20 and 21 for
// the key hints.
int row_of(int group) {
    return kFirstRow + 2 * group;
}

// The working text: twelve 2-character numbers, foreground and background of each group.
class SchemeText {
  public:
    explicit SchemeText(const ColourScheme& scheme) : text_(colour_scheme_text(scheme)) {}
    int colour(int group, bool background) const {
        return static_cast<int>(numeric_value(std::string_view(text_).substr(offset(group, background), 2)));
    }
    // Exactly two characters are replaced by a two-character field, so the offsets of the other
    // numbers stay valid.
    void set(int group, bool background, int colour) {
        text_.replace(offset(group, background), 2, number_field(colour, 2));
    }
    ColourScheme scheme() const {
        ColourScheme scheme;
        for (int group = 0; group < kGroups; ++group)
            scheme.pairs[static_cast<std::size_t>(group)] = {colour(group, false), colour(group, true)};
        return scheme;
    }
    const Text& text() const { return text_; }
    // Compares the texts; change_colours relies on this to find out whether anything has to be
    // written.
    bool operator==(const SchemeText&) const = default;

  private:
    // Each group takes four characters, the foreground before the background: the background of
    // group 2 starts at 4 * 2 + 2 = 10.
    static std::size_t offset(int group, bool background) {
        return static_cast<std::size_t>(4 * group + (background ? 2 : 0));
    }
    Text text_;
};

// The sample sentence of a group: both words in its colours; the selected one blinking.
void show_sample(Selvatrix& app, int group, int foreground, int background, bool blink_foreground,
                 bool blink_background) {
    Screen& screen = app.machine.screen;
    int row = row_of(group);
    // Adding 16 to the foreground colour makes the word blink.
    screen.put(row, kForegroundColumn, colour_word(foreground, "e"),
               colour_attribute(foreground + (blink_foreground ? 16 : 0), background));
    // This word blinks through its foreground too; the background colour passed on is the same in
    // both cases.
    screen.put(row, kBackgroundColumn, colour_word(background, "em"),
               colour_attribute(foreground + (blink_background ? 16 : 0), background));
}

void draw_screen(Selvatrix& app, const SchemeText& scheme) {
    std::uint8_t work = app.attr(ColourGroup::Work);
    for (int group = 0; group < kGroups; ++group) {
        int row = row_of(group);
        app.machine.screen.put(row, kLabelColumn, cp437::from_utf8(kGroupLabels[static_cast<std::size_t>(group)]),
                               work);
        // Must be written before the sample: the blanks after "Schrift auf" cover the columns
        // where show_sample puts the background word.
        app.machine.screen.put(row, kSentenceColumn, "Schrift auf               Hintergrund"_cp, work);
        show_sample(app, group, scheme.colour(group, false), scheme.colour(group, true), false, false);
    }
    show_command_hint(app, 20, 16, "Verändern der eingestellten Farbe mit »+« und »-«"_cp);
    show_command_hint(app, 21, 9, "Auswählen mit den Pfeiltasten - Mit »ESC« zurück ins Hauptmenü."_cp);
}

// The ways to leave a colour. "+" and "-" are not among them, since they keep the selection where
// it is.
enum class Move { Up, Down, Left, Right, Enter, Esc };

struct Selection {
    int group = 0;
    bool background = false;
};

// Steps the selected colour with "+" and "-" until the selection is left;
// the colour is stored in the working text only then.
Move step_colour(Selvatrix& app, SchemeText& scheme, Selection at) {
    int foreground = scheme.colour(at.group, false), background = scheme.colour(at.group, true);
    // A reference, so that "+" and "-" change whichever of the two is selected while show_sample
    // goes on drawing from both.
    int& selected = at.background ? background : foreground;
    for (;;) {
        show_sample(app, at.group, foreground, background, !at.background, at.background);
        Key key = app.machine.wait_key();
        std::optional<Move> move;
        // Extended keys are sorted out first, because the arrow keys carry letters as codes: a
        // typed capital "H" must not count as Up.
        if (key.is_extended()) {
            switch (key.last()) {
                case 'H':
                    move = Move::Up;
                    break;
                case 'P':
                    move = Move::Down;
                    break;
                case 'K':
                    move = Move::Left;
                    break;
                case 'M':
                    move = Move::Right;
                    break;
                default:
                    break;
            }
        } else if (key == Key::Enter) {
            move = Move::Enter;
        } else if (key == Key::Esc) {
            move = Move::Esc;
        } else if (key.last() == '+') {
            selected = (selected + 1) % 16;
        } else if (key.last() == '-') {
            // Adding 15 is one step back modulo 16 without a negative remainder: 5 becomes 20 % 16
            // = 4, and 0 becomes 15.
            selected = (selected + 15) % 16;
        }
        if (!move) continue;
        // Draws the sample once more without blinking, as the selection is about to leave it.
        show_sample(app, at.group, foreground, background, false, false);
        // Esc passes through here as well, so it keeps the colour last shown and does not undo it.
        scheme.set(at.group, at.background, selected);
        return *move;
    }
}

// Where a move leaves the selection; Enter walks the twelve colours in file order.
Selection moved(Selection at, Move move) {
    // Adding kGroups keeps the dividend from going negative: Up from group 0 gives (0 - 1 + 6) % 6
    // = 5.
    auto row_step = [&](int step) { return (at.group + step + kGroups) % kGroups; };
    switch (move) {
        case Move::Up:
            return {row_step(-1), at.background};
        case Move::Down:
            return {row_step(1), at.background};
        case Move::Left:
        case Move::Right:
            return {at.group, !at.background};
        case Move::Enter:
            // From a foreground to the background of the same group, from there to the next
            // group's foreground; after the background of group 5 comes the foreground of group 0.
            return at.background ? Selection{row_step(1), false} : Selection{at.group, true};
        case Move::Esc:
            break;
    }
    return at;
}

void write_colours(Selvatrix& app, const SchemeText& scheme) {
    WindowStack& windows = app.machine.windows;
    windows.open(14, 13, 3, 56, colour_attribute(7, 1), Frame::Single);
    windows.print_centred(1, "Ich schreibe die Konfigurationsdatei STFARBEN.DAT..."_cp);
    app.machine.show();
    // Through a temporary file, so that a full disk or a crash never leaves half a scheme.
    app.guard(Place::WriteColourScheme, [&] { app.machine.drives.write_whole_file(kColourSchemePath, scheme.text()); });
    // Reached only once the guarded write has returned, so an exception out of it leaves the
    // colours in use as they were.
    app.colours = scheme.scheme();
    windows.close();
}

}  // namespace

void change_colours(Selvatrix& app) {
    const SchemeText before(app.colours);
    SchemeText scheme = before;
    draw_screen(app, scheme);
    Selection at;
    for (Move move = step_colour(app, scheme, at); move != Move::Esc; move = step_colour(app, scheme, at))
        at = moved(at, move);
    if (scheme != before) write_colours(app, scheme);
}
