/*
 * Runs the option dialog on scripted keys and checks its picture, how keys move and toggle, and
 * what remains after it closes. The tests spell the settings as a string such as 101, which a
 * local run_option_dialog turns into the switches the dialog works on and back again. run_dialog
 * plays a script to its end and returns the answer with the settings. screen_waiting lets the keys
 * run out and returns the screen from the exception.
 */
#include "ui/option_dialog.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "support/harness.h"

namespace {

// A label width of 30 with top row 12 puts the options on rows 13 to 15 and their marks at column
// 56.
struct Labels {
    int top, label_width;
    std::vector<Text> labels;
};

// The allocation lists' options: top row 12, labels of 30 characters.
const Labels kDialog{12, 30, {"Vornamen der Schüler vorne"_cp, "Hinweistext drucken"_cp, "Endlospapier"_cp}};

// The dialog over settings spelt as one "1" (on) or "0" (off) per option.
bool run_option_dialog(Machine& machine, const ColourScheme& colours, const Labels& dialog, Text& options) {
    // A deque, because the elements of a vector<bool> are not real bool objects that a row could
    // refer to. The dialog's toggles have to land in these elements, since they are what is
    // written back.
    std::deque<bool> on;
    for (char setting : options) on.push_back(setting == '1');
    OptionDialog rows{dialog.top, dialog.label_width, {}};
    // There must be at least as many labels as settings, as both are read with the same index.
    for (std::size_t i = 0; i < on.size(); ++i) rows.rows.push_back({dialog.labels[i], on[i]});
    struct WriteBack {
        const std::deque<bool>& on;
        Text& options;
        // Runs after the dialog has returned or thrown. write_back is declared after on, so it is
        // destroyed first and can still read it.
        ~WriteBack() {
            for (std::size_t i = 0; i < on.size(); ++i) options[i] = on[i] ? '1' : '0';
        }
    } write_back{on, options};  // also when the keys run out inside the dialog
    // The third argument is an OptionDialog here, so this calls the real dialog and not this
    // function again.
    return run_option_dialog(machine, colours, rows);
}

constexpr std::uint8_t kDialogCommand = 5 + 16 * 2;
// Adding 128 sets the blink bit of a text attribute: 37 becomes 165.
constexpr std::uint8_t kBlinkingCommand = kDialogCommand + 128;

struct DialogRun {
    bool confirmed;
    Text options;
};

template <class... Keys>
DialogRun run_dialog(Text options, const Keys&... keys) {
    Harness h;
    h.keys(keys...);
    bool confirmed = run_option_dialog(h.machine(), selvatrix_default_colours(), kDialog, options);
    // Both ways of finishing must have closed the dialog's window.
    EXPECT_EQ(h.machine().windows.depth(), 0u);
    return {confirmed, options};
}

// The screen while the dialog waits for its next key.
template <class... Keys>
Screen screen_waiting(Text options, const Keys&... keys) {
    Harness h;
    h.keys(keys...);
    try {
        run_option_dialog(h.machine(), selvatrix_default_colours(), kDialog, options);
    } catch (const ScriptExhausted& stop) {
        return stop.screen;
    }
    ADD_FAILURE() << "the dialog did not wait";
    return {};
}

}  // namespace

TEST(OptionDialog, ShowsKeyHintLabelsAndMarksWithTheFirstLabelBlinking) {
    Screen screen = screen_waiting("101"_cp);
    EXPECT_EQ(cp437::to_utf8(screen.text(21, 14, 53)), "↑ ↓ - → ← zum Einstellen der Optionen - »ENTER« »ESC«");
    EXPECT_EQ(screen.attr(21, 14), kDialogCommand);
    // Column (75 - 30) / 2 + 1 = 23.5, rounded to 24; 5 rows, 35 columns.
    EXPECT_EQ(cp437::to_utf8(screen.text(12, 24, 35)), "┌─────────────────────────────────┐");
    EXPECT_EQ(cp437::to_utf8(screen.text(13, 24, 35)), "│ Vornamen der Schüler vorne    √ │");
    EXPECT_EQ(cp437::to_utf8(screen.text(14, 24, 35)), "│ Hinweistext drucken           - │");
    EXPECT_EQ(cp437::to_utf8(screen.text(15, 24, 35)), "│ Endlospapier                  √ │");
    EXPECT_EQ(cp437::to_utf8(screen.text(16, 24, 35)), "└─────────────────────────────────┘");
    // Labels start two columns inside the frame, at 24 + 2 = 26, and take 30 columns up to 55; the
    // mark follows at 56.
    EXPECT_EQ(screen.attr(13, 26), kBlinkingCommand);
    EXPECT_EQ(screen.attr(13, 55), kBlinkingCommand);  // the label's padding blinks too
    EXPECT_EQ(screen.attr(13, 56), kDialogCommand);    // the mark does not
    EXPECT_EQ(screen.attr(14, 26), kDialogCommand);
}

TEST(OptionDialog, MovingShowsTheNewCurrentLabelBlinkingAndTheOldOnePlain) {
    // Three times Down goes from the first option over the second and third and round to the
    // first; Up then wraps to the third, on row 15.
    Screen screen = screen_waiting("101"_cp, Key::Down, Key::Down, Key::Down, Key::Up);
    EXPECT_EQ(screen.attr(13, 26), kDialogCommand);
    EXPECT_EQ(screen.attr(14, 26), kDialogCommand);
    EXPECT_EQ(screen.attr(15, 26), kBlinkingCommand);
}

TEST(OptionDialog, KeysToggleMoveAndWrap) {
    struct Case {
        const char* name;
        std::vector<Key> keys;  // Enter follows
        const char* options;
    };
    // All cases start from 101. Left, right, plus and minus flip the current option rather than
    // setting it to a fixed state. With the letters, P moves down, M switches option 2 on, H moves
    // up and K switches option 1 off: 011.
    const Case cases[] = {
        {"right arrow toggles on", {Key::Right}, "001"},
        {"left arrow toggles off", {Key::Down, Key::Down, Key::Left}, "100"},
        {"plus toggles off", {Key::character('+')}, "001"},
        {"minus on an option that is off switches it on", {Key::Down, Key::character('-')}, "111"},
        {"up on the first option moves to the last", {Key::Up, Key::Right}, "100"},
        {"down on the last option moves to the first", {Key::Up, Key::Down, Key::Right}, "001"},
        {"capital letters act as the arrows",
         {Key::character('P'), Key::character('M'), Key::character('H'), Key::character('K')},
         "011"},
        {"other keys are ignored", {Key::character('x'), Key::F1, Key::character(' ')}, "101"},
    };
    for (const Case& c : cases) {
        Harness h;
        for (const Key& key : c.keys) h.keys(key);
        h.keys(Key::Enter);
        Text options = "101"_cp;
        EXPECT_TRUE(run_option_dialog(h.machine(), selvatrix_default_colours(), kDialog, options)) << c.name;
        EXPECT_EQ(options, cp(c.options)) << c.name;
    }
}

TEST(OptionDialog, ToggledMarkShowsAtOnce) {
    Screen screen = screen_waiting("101"_cp, Key::Down, Key::Right);
    // The second option was off, so its mark changes from the minus to the check mark before any
    // further key is read.
    EXPECT_EQ(cp437::to_utf8(screen.text(14, 56, 1)), "√");
    screen = screen_waiting("101"_cp, Key::Right);
    EXPECT_EQ(screen.text(13, 56, 1), "-"_cp);
}

TEST(OptionDialog, EnterConfirmsEscCancelsAndBothKeepTheToggles) {
    DialogRun confirmed = run_dialog("101"_cp, Key::Right, Key::Enter);
    EXPECT_TRUE(confirmed.confirmed);
    EXPECT_EQ(confirmed.options, "001"_cp);
    // Esc does not undo anything: option 2 stays switched on, and only the return value tells that
    // the dialog was cancelled.
    DialogRun cancelled = run_dialog("101"_cp, Key::Down, Key::Right, Key::Esc);
    EXPECT_FALSE(cancelled.confirmed);
    EXPECT_EQ(cancelled.options, "111"_cp);
}

TEST(OptionDialog, FinishingBlanksRow21InWorkAreaColoursAndRestoresTheScreen) {
    Harness h;
    // Two markers in a foreign colour at the ends of row 21. The one in column 1 must be wiped and
    // not put back, while the one in column 80 lies outside the 79 blanks and must survive.
    h.machine().screen.put(21, 1, "x"_cp, 0x4e);
    h.machine().screen.put(21, 80, "y"_cp, 0x4e);
    h.keys(Key::Esc);
    Text options = "101"_cp;
    run_option_dialog(h.machine(), selvatrix_default_colours(), kDialog, options);
    const Screen& screen = h.machine().screen;
    EXPECT_EQ(screen.text(21, 1, 79), Text(79, ' '));
    EXPECT_EQ(screen.attr(21, 1), 7);
    EXPECT_EQ(screen.attr(21, 79), 7);
    EXPECT_EQ(screen.text(21, 80, 1), "y"_cp);  // 79 blanks only
    // The window's area, columns 24 to 58, was blank before the dialog and must be so again.
    EXPECT_EQ(screen.text(13, 24, 35), Text(35, ' '));
}
