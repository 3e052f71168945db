#include "console/terminal/terminal_console.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "console/terminal/pseudo_terminal.h"

namespace {

using namespace std::chrono_literals;

// Frames counted on a clock the test moves by hand; it stands still otherwise.
class HandClock : public FrameClock {
  public:
    std::chrono::steady_clock::time_point now() override { return at_.load(); }
    void advance(std::chrono::steady_clock::duration by) { at_ = at_.load() + by; }

  private:
    std::atomic<std::chrono::steady_clock::time_point> at_{std::chrono::steady_clock::time_point{} + 1h};
};

// Generous: only a failing test waits this long.
constexpr auto kPatience = 5s;

// State n of a running display: one label on a row of its own, so every
// state that goes out sends its label whole.
std::string label(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "Stand-%03d", n);
    return text;
}

Screen state(int n) {
    Screen screen;
    screen.put(2 + n, 10, Text::from_bytes(label(n)), 7);
    return screen;
}

struct Terminal {
    PseudoTerminal pty;
    HandClock clock;
    TerminalConsole console{{pty.console_side(), pty.console_side(), "xterm", &clock}};
};

// Shows states first to last, the first one at the start of a frame.
void show_within_one_frame(Terminal& terminal, int first, int last) {
    for (int n = first; n <= last; ++n) terminal.console.show(state(n));
}

TEST(TerminalConsole, ManyShowsWithinAFrameSendOneFrameWithTheLastState) {
    Terminal terminal;
    terminal.console.show(state(1));
    ASSERT_TRUE(terminal.pty.wait_for_sent(label(1), kPatience)) << "the first show goes out at once";

    show_within_one_frame(terminal, 2, 20);
    terminal.clock.advance(kFrame);
    ASSERT_TRUE(terminal.pty.wait_for_sent(label(20), kPatience)) << "the last state goes out when the frame is over";
    std::string sent = terminal.pty.sent();
    for (int n = 2; n < 20; ++n) EXPECT_EQ(sent.find(label(n)), std::string::npos) << label(n) << " went out";
}

// Whatever the program does next that a person waits on, the held-back state goes out first.
TEST(TerminalConsole, WaitingPollingAndPausingSendTheHeldBackFrameAtOnce) {
    struct Case {
        const char* what;
        std::function<void(Terminal&, const Screen&)> wait;
    };
    const std::vector<Case> cases = {
        {"a key wait",
         [](Terminal& terminal, const Screen& screen) {
             terminal.pty.type("x");
             EXPECT_EQ(terminal.console.wait_key(screen), Key::character('x'));
         }},
        {"a keyboard poll", [](Terminal& terminal, const Screen&) { terminal.console.key_waiting(); }},
        {"a pause", [](Terminal& terminal, const Screen& screen) { terminal.console.pause(screen, 0); }},
    };
    for (const Case& c : cases) {
        Terminal terminal;
        terminal.console.show(state(1));
        show_within_one_frame(terminal, 2, 3);
        c.wait(terminal, state(3));
        EXPECT_TRUE(terminal.pty.wait_for_sent(label(3), kPatience)) << c.what;
        EXPECT_EQ(terminal.pty.sent().find(label(2)), std::string::npos) << c.what;
    }
}

TEST(TerminalConsole, EndingSendsTheHeldBackFrameFirst) {
    PseudoTerminal pty;
    HandClock clock;
    {
        TerminalConsole console({pty.console_side(), pty.console_side(), "xterm", &clock});
        console.show(state(1));
        console.show(state(2));
    }
    EXPECT_TRUE(pty.wait_for_sent(label(2), kPatience));
}

// Keys typed while the screen runs on are all there, in order, when the program asks.
TEST(TerminalConsole, KeysTypedDuringARunAreKept) {
    Terminal terminal;
    terminal.pty.type("ab\x1b[A");
    show_within_one_frame(terminal, 1, 20);
    EXPECT_TRUE(terminal.console.key_waiting());
    std::vector<Key> keys;
    for (int i = 0; i < 3; ++i) keys.push_back(terminal.console.wait_key(state(20)));
    EXPECT_EQ(keys, (std::vector<Key>{Key::character('a'), Key::character('b'), Key::Up}));
}

// A window smaller than the PC screen is asked to grow, only as far as it
// lacks, and gets its own size back when the console ends.
TEST(TerminalConsole, ASmallWindowThatTakesResizeRequestsGrowsAndGetsItsSizeBack) {
    struct Case {
        WindowSize before;
        std::string asked, given_back;
    };
    const std::vector<Case> cases = {
        {{80, 24}, "\x1b[8;25;80t", "\x1b[8;24;80t"},
        {{100, 20}, "\x1b[8;25;100t", "\x1b[8;20;100t"},
        {{72, 30}, "\x1b[8;30;80t", "\x1b[8;30;72t"},
    };
    for (const Case& c : cases) {
        PseudoTerminal pty({.size = c.before, .takes_resize_requests = true});
        HandClock clock;
        {
            TerminalConsole console({pty.console_side(), pty.console_side(), "xterm", &clock});
            EXPECT_EQ(pty.sent().find(c.asked), 0u) << "the request comes before anything else";
            WindowSize grown = pty.size();
            EXPECT_GE(grown.columns, kColumns);
            EXPECT_GE(grown.rows, kRows);
            console.show(state(1));
            ASSERT_TRUE(pty.wait_for_sent(label(1), kPatience)) << c.asked << ": the console runs";
        }
        ASSERT_TRUE(pty.wait_for_sent(c.given_back, kPatience)) << c.asked;
        std::string sent = pty.sent();
        EXPECT_GT(sent.rfind(c.given_back), sent.find(label(1))) << "given back at the end";
        EXPECT_EQ(pty.size(), c.before) << c.asked;
    }
}

// A window that does not grow: the one line of old, and what to do about it.
TEST(TerminalConsole, ASmallWindowThatDoesNotGrowIsRefusedWithWhatToDo) {
    PseudoTerminal pty({.size = {80, 24}});
    try {
        TerminalConsole console({pty.console_side(), pty.console_side(), "xterm", nullptr});
        FAIL() << "the console started in 80 x 24";
    } catch (const TerminalUnusable& refused) {
        EXPECT_EQ(std::string(refused.what()),
                  "braucht ein Terminal von mindestens 80 x 25 Zeichen, dieses hat 80 x 24\n"
                  "Bitte das Fenster vergrößern und neu starten; xterm mit »xterm -geometry 80x25« starten.");
    }
    EXPECT_TRUE(pty.wait_for_sent("\x1b[8;25;80t", kPatience)) << "it was asked";
    EXPECT_EQ(pty.size(), (WindowSize{80, 24}));
}

}  // namespace
