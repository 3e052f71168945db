/*
 * Checks where a message box puts its frame, title, lines and key hint, which keys end it and what
 * they answer. Most tests compare the screen before and after, since a closed box must leave no
 * trace. To look at an open box, screen_while_waiting gives it no keys and takes the screen from
 * the exception.
 */
#include "ui/message_box.h"

#include <gtest/gtest.h>

#include "support/harness.h"

namespace {

// Each line names its row counted from the top frame, so 2 lands on row 14. The second line also
// gives a column, 2, which puts it at 14 + 2 = 16 instead of centring it.
Box notice() {
    return {
        12,         14, 5, 54, {15, 5}, " Unmöglich "_cp, {{2, "Es sind noch keine Daten da."_cp}, {3, "links"_cp, 2}},
        kAnyKeyHint};
}

// The screen while the box waits for its key.
Screen screen_while_waiting(Harness& h, const Box& box) {
    try {
        show_box(h.machine(), box);
    } catch (const ScriptExhausted& stop) {
        return stop.screen;
    }
    // FAIL() would return without a value, which a function returning a Screen cannot do, so the
    // failure is only recorded.
    ADD_FAILURE() << "the box did not wait";
    return {};
}

}  // namespace

TEST(MessageBox, OneFramedWindowWithTitleLinesAndKeyHint) {
    Harness h;
    Screen screen = screen_while_waiting(h, notice());
    EXPECT_EQ(cp437::to_utf8(screen.text(12, 14, 3)), "╔══");
    EXPECT_EQ(cp437::to_utf8(screen.text(12, 35, 11)), " Unmöglich ");      // (28 + 53) / 2 - 5
    EXPECT_EQ(screen.text(14, 27, 28), "Es sind noch keine Daten da."_cp);  // (28 + 54) / 2 - 14
    EXPECT_EQ(screen.text(15, 16, 5), "links"_cp);
    EXPECT_EQ(cp437::to_utf8(screen.text(16, 27, 27)), " Irgendeine Taste drücken. ");  // (28 + 53) / 2 - 13
    // White on magenta, the colours {15, 5}: 15 + 16 * 5 = 95.
    EXPECT_EQ(screen.attr(14, 27), 95);
    EXPECT_EQ(screen.attr(16, 14), 95);
    EXPECT_EQ(screen.cell(17, 16), (Cell{' ', 7}));  // no shadow
}

TEST(MessageBox, AnyKeyClosesAnInformingBox) {
    Harness h;
    const Screen before = h.machine().screen;
    h.keys(Key::F1);
    EXPECT_EQ(show_box(h.machine(), notice()), Key::F1);
    EXPECT_EQ(h.machine().screen, before);
    EXPECT_EQ(h.machine().windows.depth(), 0u);
}

TEST(MessageBox, YesIsTheKeyJInEitherCase) {
    struct Case {
        Key key;
        bool yes;
    };
    // The extended key shares the letter J but is a different key, so it must not count as yes.
    for (const Case& c : {Case{Key::character('J'), true},
                          {Key::character('j'), true},
                          {Key::character('N'), false},
                          {Key::Enter, false},
                          {Key::extended('J'), false},
                          {Key::character('Y'), false}}) {
        Harness h;
        const Screen before = h.machine().screen;
        h.keys(c.key);
        EXPECT_EQ(ask_yes(h.machine(), notice()), c.yes) << c.key.bytes;
        EXPECT_EQ(h.machine().screen, before);
    }
}

TEST(MessageBox, AnEnterOrEscBoxWaitsForOneOfThem) {
    for (const Key& answer : {Key::Enter, Key::Esc}) {
        Harness h;
        const Screen before = h.machine().screen;
        // The first three keys must be passed over, and the x after the answer must stay unread,
        // which leaves one key.
        h.keys("j", Key::F1, " ", answer, "x");
        EXPECT_EQ(ask_enter_or_esc(h.machine(), notice()), answer == Key::Enter);
        EXPECT_EQ(h.machine().screen, before);
        EXPECT_EQ(dynamic_cast<ScriptedConsole&>(h.machine().console).keys_left(), 1u);
    }
}

TEST(MessageBox, ASmallHintUsesTheSingleFrame) {
    Harness h;
    Box hint{12, 30, 3, 20, {15, 2}, Text(), {{1, "Bitte warten"_cp}}, Text()};
    hint.frame = Frame::Single;
    // open_box does not wait for a key, so the test looks at the open window directly and closes
    // it itself.
    open_box(h.machine(), hint);
    EXPECT_EQ(h.machine().screen.text(12, 30, 20),
              Text::from_bytes("\xDA") + Text(18, '\xC4') + Text::from_bytes("\xBF"));  // ┌─┐
    EXPECT_EQ(h.machine().screen.text(13, 34, 12), "Bitte warten"_cp);                  // (60 + 20) / 2 - 6
    EXPECT_EQ(h.machine().windows.depth(), 1u);
    h.machine().windows.close();
}
