/*
 * Hands out queued keys in order, first running the actions queued ahead of each one.
 */
#include "console/scripted_console.h"

Key ScriptedConsole::wait_key(const Screen& screen) {
    while (!keys_.empty() && keys_.front().action) {
        // Taken off the queue before it runs, so the action may itself push entries.
        std::function<void()> action = std::move(keys_.front().action);
        keys_.pop_front();
        action();
    }
    if (keys_.empty()) throw ScriptExhausted(screen);
    Key key = keys_.front().key;
    keys_.pop_front();
    return key;
}

std::size_t ScriptedConsole::keys_left() const {
    std::size_t keys = 0;
    for (const Entry& entry : keys_)
        if (!entry.action) ++keys;
    return keys;
}
