#include "console/terminal/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "console/screen.h"

namespace {

[[noreturn]] void fail(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

int open_person_side() {
    int fd = posix_openpt(O_RDWR | O_NOCTTY);
    if (fd < 0) fail("posix_openpt");
    if (grantpt(fd) != 0 || unlockpt(fd) != 0) {
        close(fd);
        fail("unlockpt");
    }
    return fd;
}

int open_console_side(int person_side) {
    int fd = open(ptsname(person_side), O_RDWR | O_NOCTTY);
    if (fd < 0) fail("open pseudo-terminal");
    winsize size{};
    size.ws_row = kRows;
    size.ws_col = kColumns;
    ioctl(fd, TIOCSWINSZ, &size);
    return fd;
}

}  // namespace

PseudoTerminal::PseudoTerminal() : person_side_(open_person_side()) {
    try {
        console_side_ = open_console_side(person_side_);
    } catch (...) {
        close(person_side_);
        throw;
    }
    drainer_ = std::thread([this] { drain(); });
}

PseudoTerminal::~PseudoTerminal() {
    stopping_ = true;
    drainer_.join();
    close(console_side_);
    close(person_side_);
}

void PseudoTerminal::type(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = write(person_side_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) fail("write to pseudo-terminal");
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

std::string PseudoTerminal::sent() const {
    std::scoped_lock guard(mutex_);
    return sent_;
}

std::size_t PseudoTerminal::bytes_sent() const {
    std::scoped_lock guard(mutex_);
    return sent_.size();
}

void PseudoTerminal::forget_sent() {
    std::scoped_lock guard(mutex_);
    sent_.clear();
}

bool PseudoTerminal::wait_for_sent(std::string_view text, std::chrono::milliseconds limit) {
    std::unique_lock guard(mutex_);
    return arrived_.wait_for(guard, limit, [&] { return sent_.find(text) != std::string::npos; });
}

void PseudoTerminal::wait_drained() {
    for (;;) {
        {
            std::scoped_lock guard(mutex_);
            int unread = 0;
            if (ioctl(person_side_, FIONREAD, &unread) != 0 || unread == 0) return;
        }
        std::this_thread::yield();
    }
}

// Reads whatever comes, checking now and then whether to stop. A read is
// taken up under the lock, so nothing is between the terminal and sent_.
void PseudoTerminal::drain() {
    char buffer[4096];
    while (!stopping_) {
        pollfd ready{person_side_, POLLIN, 0};
        if (poll(&ready, 1, 10) != 1) continue;
        {
            std::scoped_lock guard(mutex_);
            ssize_t got = read(person_side_, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            sent_.append(buffer, static_cast<std::size_t>(got));
        }
        arrived_.notify_all();
    }
}
