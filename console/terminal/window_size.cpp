#include "console/terminal/window_size.h"

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace {

constexpr auto kLookEvery = std::chrono::milliseconds(10);

bool at_least(WindowSize size, WindowSize wanted) {
    return size.columns >= wanted.columns && size.rows >= wanted.rows;
}

void write_all(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;  // the request is a wish: a terminal that takes none stays as it is
        done += static_cast<std::size_t>(written);
    }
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
    write_all(fd, resize_request(wanted));
    tcdrain(fd);
    const auto until = std::chrono::steady_clock::now() + patience;
    WindowSize now = window_size(fd).value_or(WindowSize{});
    while (!at_least(now, wanted) && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(kLookEvery);
        now = window_size(fd).value_or(WindowSize{});
    }
    return now;
}
