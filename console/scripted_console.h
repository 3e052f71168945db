#pragma once
// A console for tests: keys come from a queue. Waiting on an empty queue
// throws ScriptExhausted with the screen as it stood at that moment.
#include <deque>
#include <functional>
#include <stdexcept>
#include <vector>

#include "console/console.h"

struct ScriptExhausted : std::runtime_error {
    explicit ScriptExhausted(const Screen& at) : std::runtime_error("key script exhausted"), screen(at) {}
    Screen screen;
};

class ScriptedConsole : public Console {
  public:
    void push(Key key) { keys_.push_back({std::move(key), {}}); }
    // Runs the action when the program waits for the key queued after it
    // (to change the world between two keys: a printer switched on).
    void push_action(std::function<void()> action) { keys_.push_back({Key(), std::move(action)}); }
    std::size_t keys_left() const;
    // Every pause the program made, with the screen it showed meanwhile.
    struct Pause {
        int milliseconds;
        Screen screen;
    };
    const std::vector<Pause>& pauses() const { return pauses_; }
    // Every screen the program showed without waiting.
    const std::vector<Screen>& shown() const { return shown_; }

    Key wait_key(const Screen& screen) override;
    bool key_waiting() override { return keys_left() > 0; }
    void show(const Screen& screen) override { shown_.push_back(screen); }
    void pause(const Screen& screen, int milliseconds) override { pauses_.push_back({milliseconds, screen}); }

  private:
    struct Entry {
        Key key;
        std::function<void()> action;  // an entry with an action carries no key
    };
    std::deque<Entry> keys_;
    std::vector<Pause> pauses_;
    std::vector<Screen> shown_;
};
