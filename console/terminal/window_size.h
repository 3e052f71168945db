#pragma once
// The terminal window's size in characters, and asking the window to change
// it: the window-manipulation sequence of xterm, which VTE terminals and
// PuTTY honour as well (xterm itself with its window operations allowed).
// A terminal that does not know the sequence lets it pass unseen.
#include <chrono>
#include <optional>
#include <string>

struct WindowSize {
    int columns = 0, rows = 0;
    bool operator==(const WindowSize&) const = default;
};

// Empty when the terminal does not say.
std::optional<WindowSize> window_size(int fd);

// The bytes that ask the window for `size` (CSI 8 ; rows ; columns t).
std::string resize_request(WindowSize size);

// Asks for `wanted` and waits up to `patience` for the window to take a size
// at least that large; returns the size it has then.
WindowSize ask_for_size(int fd, WindowSize wanted, std::chrono::milliseconds patience);
