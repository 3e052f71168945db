/*
 * Opens both sides of a pseudo-terminal and keeps a thread reading the person's side, so the
 * console's output is taken up as it comes. The bytes gather in sent_, which the queries, the
 * waits and the search for resize requests share under mutex_. Typed keys go the other way,
 * without that lock. The thread starts after both sides are open and is joined before they close.
 */
#include "console/terminal/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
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

void set_size(int fd, WindowSize size) {
    winsize wanted{};
    wanted.ws_row = static_cast<unsigned short>(size.rows);
    wanted.ws_col = static_cast<unsigned short>(size.columns);
    ioctl(fd, TIOCSWINSZ, &wanted);
}

int open_console_side(int person_side, WindowSize size) {
    int fd = open(ptsname(person_side), O_RDWR | O_NOCTTY);
    if (fd < 0) fail("open pseudo-terminal");
    set_size(fd, size);
    return fd;
}

// The number at `at` in `text`, moving `at` past it; empty when there is none.
std::optional<int> number_at(const std::string& text, std::size_t& at) {
    std::size_t begin = at;
    int value = 0;
    // At most five digits keep the value within int; a sixth stays unread, so the request then
    // fails to match.
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - begin < 5)
        value = value * 10 + (text[at++] - '0');
    if (at == begin) return std::nullopt;
    return value;
}

}  // namespace

PseudoTerminal::PseudoTerminal(PseudoTerminalShape shape)
    : person_side_(open_person_side()), takes_resize_requests_(shape.takes_resize_requests) {
    try {
        console_side_ = open_console_side(person_side_, shape.size);
    } catch (...) {
        // The destructor does not run when the constructor throws.
        close(person_side_);
        throw;
    }
    drainer_ = std::thread([this] { drain(); });
}

PseudoTerminal::~PseudoTerminal() {
    // The thread sees this after its current poll, which lasts at most 10 ms.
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
        // A write may take only part of the bytes; the rest goes in the next round.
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
    // An index into sent_, so it has to go back with it.
    looked_for_requests_ = 0;
}

bool PseudoTerminal::wait_for_sent(std::string_view text, std::chrono::milliseconds limit) {
    std::unique_lock guard(mutex_);
    // Searches all of sent_, so text that came before the call counts too, unless forget_sent was
    // called.
    return arrived_.wait_for(guard, limit, [&] { return sent_.find(text) != std::string::npos; });
}

WindowSize PseudoTerminal::size() const {
    return window_size(console_side_).value_or(WindowSize{});
}

// Every whole request "CSI 8 ; rows ; columns t" sent so far sets the window's size.
void PseudoTerminal::take_resize_requests() {
    static const std::string kIntroducer = "\x1b[8;";
    for (;;) {
        std::size_t start = sent_.find(kIntroducer, looked_for_requests_);
        if (start == std::string::npos) {
            // The last three bytes may begin an introducer: with 10 bytes sent, the next search
            // starts at 7.
            looked_for_requests_ = sent_.size() < kIntroducer.size() ? 0 : sent_.size() - kIntroducer.size() + 1;
            return;
        }
        std::size_t at = start + kIntroducer.size();
        std::optional<int> rows = number_at(sent_, at);
        bool separated = rows && at < sent_.size() && sent_[at] == ';';
        std::optional<int> columns = separated ? number_at(sent_, ++at) : std::nullopt;
        if (at >= sent_.size()) {
            looked_for_requests_ = start;  // the rest is still on its way
            return;
        }
        // The request names rows first, WindowSize columns: "8;25;80t" gives {80, 25}.
        if (columns && sent_[at] == 't') set_size(console_side_, {*columns, *rows});
        looked_for_requests_ = start + 1;
    }
}

void PseudoTerminal::wait_drained() {
    for (;;) {
        {
            std::scoped_lock guard(mutex_);
            int unread = 0;
            // Bytes leave the terminal and enter sent_ under this same lock, so none unread means
            // all are in sent_. A failed ioctl also ends the wait.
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
        // Polled without the lock, so the other methods can take it while nothing comes.
        if (poll(&ready, 1, 10) != 1) continue;
        {
            std::scoped_lock guard(mutex_);
            ssize_t got = read(person_side_, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            sent_.append(buffer, static_cast<std::size_t>(got));
            if (takes_resize_requests_) take_resize_requests();
        }
        // Notified after the lock is released, so a woken waiter can take it.
        arrived_.notify_all();
    }
}
