#include "console/terminal/window_size.h"

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <thread>

namespace {

constexpr auto kLookEvery = std::chrono::milliseconds(10);

bool at_least(WindowSize size, WindowSize wanted) {
    return size.columns >= wanted.columns && size.rows >= wanted.rows;
}

}  // namespace

std::optional<WindowSize> window_size(int fd) {
    winsize size{};
    if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return std::nullopt;
    return WindowSize{size.ws_col, size.ws_row};
}

std::string resize_request(WindowSize size) {
    return "\x1b[8;" + std::to_string(size.rows) + ";" + std::to_string(size.columns) + "t";
}

// The new size comes with SIGWINCH, which curses will want for itself; the
// size is simply looked at again until it fits or patience runs out.
WindowSize ask_for_size(int fd, WindowSize wanted, std::chrono::milliseconds patience) {
    // A dozen bytes to a terminal: they go in one write or not at all, and
    // a request not written leaves the window as it is.
    std::string request = resize_request(wanted);
    ssize_t ignored = write(fd, request.data(), request.size());
    (void)ignored;
    tcdrain(fd);
    const auto until = std::chrono::steady_clock::now() + patience;
    WindowSize now = window_size(fd).value_or(WindowSize{});
    while (!at_least(now, wanted) && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(kLookEvery);
        now = window_size(fd).value_or(WindowSize{});
    }
    return now;
}
