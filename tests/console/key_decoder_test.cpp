/*
 * Feeds terminal bytes to a KeyDecoder and compares the keys it queues. Bytes go in through feed,
 * finished keys come out of take in order, and input_paused tells the decoder that the escape
 * delay has passed. The pause matters because an Esc byte may be a key or the start of a sequence;
 * until more bytes or the pause decide, the decoder reports pending. UTF-8 input becomes code page
 * 437 keys.
 */
#include "console/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/cp437.h"

namespace {

// The keys of a burst of bytes, followed by a pause longer than the escape delay.
std::vector<Key> decode(const std::string& bytes) {
    KeyDecoder decoder;
    // The cast keeps bytes above 0x7f, such as the 0xc3 that starts an umlaut, from turning
    // negative where char is signed.
    for (char byte : bytes) decoder.feed(static_cast<unsigned char>(byte));
    // Without the pause a trailing Esc would stay pending and never reach the key list.
    decoder.input_paused();
    std::vector<Key> keys;
    while (auto key = decoder.take()) keys.push_back(*key);
    return keys;
}

Key ch(char c) {
    return Key::character(c);
}
// Builds the expected key from the code page 437 form of the letter, since that is what the
// decoder delivers for UTF-8 input.
Key key_of(const char* utf8) {
    return Key(cp437::from_utf8(utf8).bytes());
}

// One burst of bytes and the complete list of keys it must give; a surplus key fails as much as a
// missing one.
struct Case {
    const char* what;
    // A std::string rather than a C string, so that the NUL case can hold a zero byte.
    std::string bytes;
    std::vector<Key> keys;
};

// A std::string so that + joins it to literals. Keeping it apart also stops a following hex digit
// from being read as part of the \x escape.
const std::string kEsc = "\x1b";

// Esc followed by anything but [ or O is a key of its own, and the next byte is decoded afresh.
// Once a sequence has begun it gives its key or nothing: an unknown one such as Esc [99~ vanishes
// up to its final byte, so no stray digits appear as typed text. A control byte or a new Esc ends
// a broken sequence and still counts itself, so Esc [1 CR gives just Enter. One character may give
// two keys, as þ gives t and h.
const std::vector<Case> kCases = {
    {"arrows, normal mode",
     kEsc + "[A" + kEsc + "[B" + kEsc + "[C" + kEsc + "[D",
     {Key::Up, Key::Down, Key::Right, Key::Left}},
    {"arrows, application mode",
     kEsc + "OA" + kEsc + "OB" + kEsc + "OC" + kEsc + "OD",
     {Key::Up, Key::Down, Key::Right, Key::Left}},
    {"Home variants",
     kEsc + "[1~" + kEsc + "[H" + kEsc + "OH" + kEsc + "[7~",
     {Key::Home, Key::Home, Key::Home, Key::Home}},
    {"End variants", kEsc + "[4~" + kEsc + "[F" + kEsc + "OF" + kEsc + "[8~", {Key::End, Key::End, Key::End, Key::End}},
    {"F1 variants", kEsc + "OP" + kEsc + "[11~" + kEsc + "[[A", {Key::F1, Key::F1, Key::F1}},
    {"F2 to F4", kEsc + "OQ" + kEsc + "[13~" + kEsc + "[[D" + kEsc + "OS", {Key::F2, Key::F3, Key::F4, Key::F4}},
    {"editing block",
     kEsc + "[2~" + kEsc + "[3~" + kEsc + "[5~" + kEsc + "[6~",
     {Key::Ins, Key::Del, Key::PgUp, Key::PgDn}},
    {"keypad in application mode",
     kEsc + "Op" + kEsc + "Oy" + kEsc + "On" + kEsc + "OM",
     {ch('0'), ch('9'), ch('.'), Key::Enter}},
    {"Backspace as DEL and as BS", "\x7f\b", {Key::Backspace, Key::Backspace}},
    {"Enter as CR and as LF", "\r\n", {Key::Enter, Key::Enter}},
    {"plain characters and Tab", "aZ5\t", {ch('a'), ch('Z'), ch('5'), Key::Tab}},
    {"Ctrl-C is an ordinary key", "\x03", {ch('\x03')}},
    {"NUL is no key", std::string(1, '\0') + "a", {ch('a')}},
    {"umlauts and sharp s to CP437", "üÄß", {key_of("ü"), key_of("Ä"), key_of("ß")}},
    {"box and block glyphs", "░═", {key_of("░"), key_of("═")}},
    {"no CP437 form: dropped", "€a", {ch('a')}},
    {"letters the code page lacks as their transliteration",
     "şŞłřőı",
     {ch('s'), ch('S'), ch('l'), ch('r'), ch('o'), ch('i')}},
    {"a transliteration of two letters", "þẞ", {ch('t'), ch('h'), ch('S'), ch('S')}},
    {"letters the code page has stay themselves", "éñ", {key_of("é"), key_of("ñ")}},
    {"symbols and dashes are no letters: dropped", "♪–•§a", {ch('a')}},
    {"glyph of a control code is no control key", "←☺a", {ch('a')}},
    {"lone Esc after the pause", kEsc, {Key::Esc}},
    {"Esc twice", kEsc + kEsc, {Key::Esc, Key::Esc}},
    {"Esc, then a sequence", kEsc + kEsc + "[A", {Key::Esc, Key::Up}},
    {"unknown sequence dropped whole", kEsc + "[99~x", {ch('x')}},
    {"modified arrow dropped whole", kEsc + "[1;5Ax", {ch('x')}},
    {"Esc, then a letter", kEsc + "xy", {Key::Esc, ch('x'), ch('y')}},
    {"Esc, then j", kEsc + "j", {Key::Esc, ch('j')}},
    {"Esc, then Enter", kEsc + "\r", {Key::Esc, Key::Enter}},
    {"Esc, then Backspace", kEsc + "\x7f", {Key::Esc, Key::Backspace}},
    {"Esc, then an umlaut", kEsc + "ü", {Key::Esc, key_of("ü")}},
    {"Esc, then a digit", kEsc + "5", {Key::Esc, ch('5')}},
    {"overlong sequence skipped to its end", kEsc + "[" + std::string(30, '1') + "~a", {ch('a')}},
    {"sequence broken off by a control byte", kEsc + "[1\r", {Key::Enter}},
    {"sequence broken off by Esc", kEsc + "[1" + kEsc + "[B", {Key::Down}},
    {"stray continuation byte dropped",
     "\xbc"
     "a",
     {ch('a')}},
    {"invalid lead byte dropped",
     "\xff"
     "a",
     {ch('a')}},
    {"character broken off",
     "\xc3"
     "a",
     {ch('a')}},
    {"partial character at the pause dropped", "\xc3", {}},
    {"partial sequence at the pause dropped", kEsc + "[1", {}},
};

}  // namespace

TEST(KeyDecoder, DecodesTheBytesTerminalsSend) {
    for (const Case& c : kCases) EXPECT_EQ(decode(c.bytes), c.keys) << c.what;
}

// Follows the state between bytes, which the table above cannot see because it looks at the keys
// after the pause.
TEST(KeyDecoder, HoldsABegunSequenceUntilItEndsOrThePause) {
    KeyDecoder decoder;
    decoder.feed(0x1b);
    decoder.feed('[');
    EXPECT_TRUE(decoder.pending());
    // Esc [ could still become many keys, so nothing may be handed out yet, not even the Esc.
    EXPECT_FALSE(decoder.has_key());
    decoder.feed('B');
    EXPECT_FALSE(decoder.pending());
    EXPECT_EQ(decoder.take(), Key::Down);

    decoder.feed(0x1b);
    EXPECT_TRUE(decoder.pending());
    EXPECT_FALSE(decoder.has_key());
    // No byte followed the Esc, so the pause settles it as the Esc key.
    decoder.input_paused();
    EXPECT_EQ(decoder.take(), Key::Esc);
}

TEST(KeyDecoder, EscPairsWithinAndAfterTheEscapeDelay) {
    struct Timed {
        const char* what;
        std::vector<std::string> bursts;  // each followed by a pause longer than the delay
        std::vector<Key> keys;
    };
    // The same bytes mean different things depending on where the pause falls. Esc, pause, [A
    // gives three keys, because the pause has already turned Esc into a key. Esc [, pause, A gives
    // just A, because the pause drops the begun sequence.
    for (const Timed& c : std::vector<Timed>{
             {"Esc, j after the pause", {kEsc, "j"}, {Key::Esc, ch('j')}},
             {"Esc and j within the delay", {kEsc + "j"}, {Key::Esc, ch('j')}},
             {"Esc, [A after the pause", {kEsc, "[A"}, {Key::Esc, ch('['), ch('A')}},
             {"Esc and [ within the delay, A after it", {kEsc + "[", "A"}, {ch('A')}},
             {"Esc and O within the delay, then A", {kEsc + "OA"}, {Key::Up}},
             {"Esc and Enter within the delay", {kEsc + "\r"}, {Key::Esc, Key::Enter}},
             {"Esc, Esc and j within the delay", {kEsc + kEsc + "j"}, {Key::Esc, Key::Esc, ch('j')}},
         }) {
        // One decoder serves all bursts of a case, so whatever a pause left behind would show in
        // the next burst.
        KeyDecoder decoder;
        for (const std::string& burst : c.bursts) {
            for (char byte : burst) decoder.feed(static_cast<unsigned char>(byte));
            decoder.input_paused();
        }
        std::vector<Key> keys;
        while (auto key = decoder.take()) keys.push_back(*key);
        EXPECT_EQ(keys, c.keys) << c.what;
    }
}

TEST(KeyDecoder, KeyDecodedByTheTerminalLibraryEndsAnEscape) {
    KeyDecoder decoder;
    decoder.feed(0x1b);
    // This overload takes a finished key instead of a byte. The pending Esc must be queued before
    // it, or the two keys would come out in the wrong order.
    decoder.feed(Key::Up);
    EXPECT_EQ(decoder.take(), Key::Esc);
    EXPECT_EQ(decoder.take(), Key::Up);
    EXPECT_FALSE(decoder.take());
}
