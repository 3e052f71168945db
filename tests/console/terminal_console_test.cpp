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

}  // namespace
