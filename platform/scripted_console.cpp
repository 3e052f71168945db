/*
 * Takes each key from a queue; an empty one throws ScriptExhausted.
 */
#include "platform/scripted_console.h"

Key ScriptedConsole::wait_key(const Screen& screen) {
    if (keys_.empty()) throw ScriptExhausted(screen);
    Key key = keys_.front();
    keys_.pop_front();
    return key;
}
