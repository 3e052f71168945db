#pragma once
// Turns the bytes a terminal sends into the keys the PC keyboard gave:
// escape sequences (with the variants real terminals send) into extended
// keys, UTF-8 characters into CP437 bytes, Backspace and Enter into their
// PC codes. A sequence it does not know is dropped whole, so it never reads
// as Esc followed by letters; Esc followed by a key that begins no sequence
// is Esc and that key.
#include <deque>
#include <optional>
#include <string>

#include "console/key.h"

class KeyDecoder {
  public:
    void feed(unsigned char byte);
    // A key the terminal library decoded itself; ends any partial input first.
    void feed(const Key& key);
    // No more input came within the escape delay: a lone ESC is the Esc key,
    // a partial sequence or character is dropped.
    void input_paused();

    // Whether bytes are held waiting for the rest of a sequence or character.
    bool pending() const { return !held_.empty() || discarding_; }
    bool has_key() const { return !keys_.empty(); }
    std::optional<Key> take();

  private:
    void feed_escape(unsigned char byte);
    void feed_utf8(unsigned char byte);
    void finish_sequence();

    std::string held_;  // an escape sequence or UTF-8 character begun
    std::size_t utf8_length_ = 0;
    bool discarding_ = false;  // inside an overlong sequence, up to its final byte
    std::deque<Key> keys_;
};

// The key of a complete escape sequence (ESC included), if it names one.
std::optional<Key> key_of_sequence(const std::string& sequence);
