#pragma once
// Puts the terminal back when the program is killed or crashes: the handler
// restores the saved terminal modes and writes a reset sequence prepared in
// advance (curses itself is not safe inside a signal handler), then lets the
// signal take its course.
#include <termios.h>

#include <string>

// Installs the handlers for the ending signals, before curses starts so that
// it keeps out of them. `modes` are the terminal's modes as they are now.
void catch_ending_signals(int fd, const termios& modes);
// The sequence that leaves the screen mode curses set up, once it is known.
void prepare_reset_sequence(const std::string& sequence);
// Puts back the handlers that were there before.
void release_ending_signals();

// While the program waits for a key, SIGTERM and SIGHUP only note that it is
// to end, so that it ends the way it ends otherwise (see EndedBySignal).
void waiting_for_key(bool waiting);
// The ending signal noted while waiting, or 0.
int ending_signal_noted();
