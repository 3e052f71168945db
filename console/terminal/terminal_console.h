#pragma once
// The console on a real terminal, through ncursesw: raw keys decoded to PC
// keys, every cell drawn as its glyph in its colours. What the program shows
// goes out at most once a frame while it runs on, and at once when it waits,
// polls the keyboard, pauses or ends. The terminal is put back when the
// console ends, and by a signal handler when the program is killed or crashes.
#include <memory>
#include <stdexcept>
#include <string>

#include "console/console.h"
#include "console/terminal/frame_pacer.h"

// No terminal, an unknown one, or one smaller than the PC screen; what()
// is the line for the user.
struct TerminalUnusable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The terminal the console runs on. The programs take the defaults; tests
// and benchmarks give a pseudo-terminal, its type and a clock of their own.
struct TerminalLine {
    int input = 0;  // file descriptors
    int output = 1;
    std::string type;             // empty: as TERM says
    FrameClock* clock = nullptr;  // nullptr: the steady clock
};

class TerminalConsole : public Console {
  public:
    // Takes over the terminal; throws TerminalUnusable.
    explicit TerminalConsole(const TerminalLine& line = {});
    ~TerminalConsole() override;
    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    Key wait_key(const Screen& screen) override;
    // Shows the screen last shown, as the PC showed every write at once.
    bool key_waiting() override;
    void show(const Screen& screen) override;
    void pause(const Screen& screen, int milliseconds) override;

  private:
    struct Session;
    std::unique_ptr<Session> session_;
};
