#pragma once
// The keyboard and the visible screen. The program draws into a Screen; the
// console shows it whenever the program waits.
#include "console/key.h"
#include "console/screen.h"

// Thrown from a key wait when the program is told from outside to end
// (SIGTERM, SIGHUP). Not a std::exception, so that only the program's
// outermost frame takes it, once the stack has closed what it held: a list
// being printed ends, and its job gets its PDF and text.
struct EndedBySignal {
    int signal;
};

class Console {
  public:
    virtual ~Console() = default;
    // Shows the screen and waits for one key; may throw EndedBySignal.
    virtual Key wait_key(const Screen& screen) = 0;
    // Whether a key is waiting; never blocks.
    virtual bool key_waiting() = 0;
    // Shows the screen now.
    virtual void show(const Screen& screen) = 0;
    // Shows the screen, then waits the given time.
    virtual void pause(const Screen& screen, int milliseconds) = 0;
};
