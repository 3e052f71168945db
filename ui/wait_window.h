#pragma once
// The small window a long step shows while it runs: single frame, its lines
// centred. The step waits for no key, so the window is shown at once; it
// closes when the object goes at the end of the step. A step given up by an
// error leaves it to the handler that cleans the screen.
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "machine/machine.h"
#include "text/cp437.h"

struct WaitPlace {
    int top = 12;
    int left = 0;     // 0: centred on the screen
    int columns = 0;  // 0: four columns wider than the longest line
    std::uint8_t attr = colour_attribute(7, 1);
};

class WaitWindow {
  public:
    WaitWindow(Machine& machine, std::initializer_list<Text> lines, WaitPlace place = {});
    ~WaitWindow();
    WaitWindow(const WaitWindow&) = delete;
    WaitWindow& operator=(const WaitWindow&) = delete;

  private:
    Machine& machine_;
    int exceptions_at_open_;
};

// The one line a list or the analysis shows while it counts.
inline WaitWindow one_moment_window(Machine& machine) {
    return WaitWindow(machine, {"Bitte warten Sie einen Moment..."_cp}, {.left = 24, .columns = 34});
}
