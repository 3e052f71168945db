#include "console/terminal/emergency_restore.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Signals that end the program: sent from outside, and the crashes.
constexpr std::array kSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};

// A signal handler can reach nothing else: this is the one state kept globally.
struct Restore {
    volatile sig_atomic_t armed = 0;
    volatile sig_atomic_t waiting = 0;
    volatile sig_atomic_t noted = 0;
    int fd = -1;
    termios modes{};
    std::array<char, 512> reset{};
    std::size_t reset_length = 0;
    std::array<struct sigaction, kSignals.size()> previous{};
};
Restore restore;

std::size_t index_of(int signal_number) {
    return static_cast<std::size_t>(std::find(kSignals.begin(), kSignals.end(), signal_number) - kSignals.begin());
}

extern "C" void restore_terminal(int signal_number, siginfo_t* info, void*) {
    if (restore.waiting && (signal_number == SIGTERM || signal_number == SIGHUP)) {
        restore.noted = signal_number;
        return;
    }
    if (restore.armed) {
        restore.armed = 0;
        tcsetattr(restore.fd, TCSANOW, &restore.modes);
        ssize_t ignored = write(restore.fd, restore.reset.data(), restore.reset_length);
        (void)ignored;
    }
    std::size_t at = index_of(signal_number);
    if (at < kSignals.size()) sigaction(signal_number, &restore.previous[at], nullptr);
    // A fault comes back by itself when the instruction runs again; a sent
    // signal is sent again, to arrive once this handler returns.
    bool sent = info == nullptr || info->si_code <= 0;
    if (sent) raise(signal_number);
}

}  // namespace

void catch_ending_signals(int fd, const termios& modes) {
    restore.fd = fd;
    restore.modes = modes;
    restore.reset_length = 0;
    restore.armed = 1;

    struct sigaction action {};
    action.sa_sigaction = restore_terminal;
    action.sa_flags = SA_SIGINFO;
    sigfillset(&action.sa_mask);
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &action, &restore.previous[i]);
}

void prepare_reset_sequence(const std::string& sequence) {
    std::size_t length = std::min(sequence.size(), restore.reset.size());
    std::memcpy(restore.reset.data(), sequence.data(), length);
    restore.reset_length = length;
}

void release_ending_signals() {
    restore.armed = 0;
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &restore.previous[i], nullptr);
}

void waiting_for_key(bool waiting) {
    restore.waiting = waiting ? 1 : 0;
}

int ending_signal_noted() {
    return restore.noted;
}
