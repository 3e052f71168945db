#include "console/key_decoder.h"

#include <array>
#include <string_view>
#include <utility>

#include "text/storable_text.h"
#include "text/utf8.h"

namespace {

constexpr unsigned char kEsc = 0x1b;
// Longer than any sequence a key sends; past it the rest is skipped.
constexpr std::size_t kLongestSequence = 16;

bool is_final(unsigned char byte) {
    return byte >= 0x40 && byte <= 0x7e;
}
bool is_sequence_byte(unsigned char byte) {
    return byte >= 0x20 && byte <= 0x7e;
}

struct Variant {
    std::string_view sequence;  // without the leading ESC
    const Key* key;
};

// What terminals send for the keys the programs use, whatever their terminfo
// entries claim: xterm and its kin, the VT220 family, rxvt, the Linux console,
// and the numeric keypad in application mode.
const std::array kVariants = {
    Variant{"[A", &Key::Up},    Variant{"OA", &Key::Up},    Variant{"[B", &Key::Down},  Variant{"OB", &Key::Down},
    Variant{"[C", &Key::Right}, Variant{"OC", &Key::Right}, Variant{"[D", &Key::Left},  Variant{"OD", &Key::Left},
    Variant{"[H", &Key::Home},  Variant{"OH", &Key::Home},  Variant{"[1~", &Key::Home}, Variant{"[7~", &Key::Home},
    Variant{"[F", &Key::End},   Variant{"OF", &Key::End},   Variant{"[4~", &Key::End},  Variant{"[8~", &Key::End},
    Variant{"[2~", &Key::Ins},  Variant{"[3~", &Key::Del},  Variant{"[5~", &Key::PgUp}, Variant{"[6~", &Key::PgDn},
    Variant{"OP", &Key::F1},    Variant{"[11~", &Key::F1},  Variant{"[[A", &Key::F1},   Variant{"OQ", &Key::F2},
    Variant{"[12~", &Key::F2},  Variant{"[[B", &Key::F2},   Variant{"OR", &Key::F3},    Variant{"[13~", &Key::F3},
    Variant{"[[C", &Key::F3},   Variant{"OS", &Key::F4},    Variant{"[14~", &Key::F4},  Variant{"[[D", &Key::F4},
    Variant{"OM", &Key::Enter},
};

// The numeric keypad in application mode: ESC O j .. ESC O y, and ESC O X.
std::optional<Key> keypad_character(std::string_view sequence) {
    if (sequence.size() != 2 || sequence[0] != 'O') return std::nullopt;
    static constexpr std::string_view kFrom = "jklmnopqrstuvwxyX";
    static constexpr std::string_view kTo = "*+,-./0123456789=";
    auto at = kFrom.find(sequence[1]);
    if (at == std::string_view::npos) return std::nullopt;
    return Key::character(kTo[at]);
}

std::optional<Key> key_of_byte(unsigned char byte) {
    switch (byte) {
        case 0:
            return std::nullopt;  // Ctrl-Space; the PC gave no such byte
        case '\r':
        case '\n':
            return Key::Enter;
        case 8:
        case 127:
            return Key::Backspace;
        default:
            return Key::character(static_cast<char>(byte));
    }
}

}  // namespace

std::optional<Key> key_of_sequence(const std::string& sequence) {
    if (sequence.size() < 2 || static_cast<unsigned char>(sequence[0]) != kEsc) return std::nullopt;
    std::string_view rest = std::string_view(sequence).substr(1);
    for (const Variant& variant : kVariants)
        if (variant.sequence == rest) return *variant.key;
    return keypad_character(rest);
}

void KeyDecoder::feed(unsigned char byte) {
    if (discarding_) {
        // An overlong sequence ends at its final byte; a control byte breaks it off.
        if (is_final(byte) || !is_sequence_byte(byte)) discarding_ = false;
        if (is_sequence_byte(byte)) return;
    }
    if (!held_.empty() && static_cast<unsigned char>(held_[0]) == kEsc) return feed_escape(byte);
    if (!held_.empty()) return feed_utf8(byte);

    if (byte == kEsc) {
        held_.assign(1, static_cast<char>(byte));
    } else if (byte >= 0x80) {
        feed_utf8(byte);
    } else if (auto key = key_of_byte(byte)) {
        keys_.push_back(*key);
    }
}

void KeyDecoder::feed_escape(unsigned char byte) {
    if (held_.size() == 1) {
        if (byte == '[' || byte == 'O') {
            held_ += static_cast<char>(byte);
        } else if (byte == kEsc) {
            keys_.push_back(Key::Esc);  // Esc pressed twice: the second may begin a sequence
        } else {
            // Esc and a key typed quickly (or sent together over a slow line): both keys.
            held_.clear();
            keys_.push_back(Key::Esc);
            feed(byte);
        }
        return;
    }
    if (!is_sequence_byte(byte)) {
        // Broken off by a control byte or another character: drop what came, read the byte anew.
        held_.clear();
        feed(byte);
        return;
    }
    held_ += static_cast<char>(byte);
    bool linux_function_key = held_.size() >= 3 && held_.compare(1, 2, "[[") == 0;
    bool complete = linux_function_key ? held_.size() == 4 : (held_.size() > 2 && is_final(byte));
    if (complete) return finish_sequence();
    if (held_.size() >= kLongestSequence) {
        held_.clear();
        discarding_ = true;
    }
}

void KeyDecoder::feed_utf8(unsigned char byte) {
    if (held_.empty()) {
        utf8_length_ = utf8::sequence_length(byte);
        if (utf8_length_ > 1) held_.assign(1, static_cast<char>(byte));
        return;  // a stray continuation or invalid byte is dropped
    }
    if ((byte & 0xc0) != 0x80) {
        held_.clear();
        feed(byte);
        return;
    }
    held_ += static_cast<char>(byte);
    if (held_.size() < utf8_length_) return;
    std::optional<utf8::Decoded> decoded = utf8::decode(held_);
    held_.clear();
    if (!decoded) return;
    // A glyph such as the left arrow never becomes its control code (ESC);
    // a letter the code page lacks comes as its transliteration, ş as s.
    std::optional<cp437::Storable> storable = cp437::storable(decoded->ch);
    if (!storable) return;
    for (char code : storable->text) keys_.push_back(Key::character(code));
}

void KeyDecoder::finish_sequence() {
    if (auto key = key_of_sequence(held_)) keys_.push_back(*key);
    held_.clear();
}

void KeyDecoder::feed(const Key& key) {
    input_paused();
    keys_.push_back(key);
}

void KeyDecoder::input_paused() {
    if (held_.size() == 1 && static_cast<unsigned char>(held_[0]) == kEsc) keys_.push_back(Key::Esc);
    held_.clear();
    discarding_ = false;
}

std::optional<Key> KeyDecoder::take() {
    if (keys_.empty()) return std::nullopt;
    Key key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}
