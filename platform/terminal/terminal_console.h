#pragma once
// The console on a real terminal, through ncursesw: raw keys decoded to PC
// keys, every cell drawn as its glyph in its colours. The terminal is put
// back when the console ends, and by a signal handler when the program is
// killed or crashes.
#include <memory>
#include <stdexcept>

#include "platform/console.h"

// No terminal, an unknown one, or one smaller than the PC screen; what()
// is the line for the user.
struct TerminalUnusable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class TerminalConsole : public Console {
  public:
    // Takes over the terminal; throws TerminalUnusable.
    TerminalConsole();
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
