/*
 * Feeds scripted keys to simple_edit and checks the text it returns, the screen cells and the
 * cursor. The table-driven test gives each case a harness of its own and queues its keys and a
 * closing Enter before the call. The other test sends no Enter, so the editor stops while the
 * field is still open and its picture can be examined.
 */
#include "mondoklar/simple_editor.h"

#include <gtest/gtest.h>

#include "support/harness.h"

namespace {

struct Edit {
    std::string start;  // UTF-8
    int width;
    std::vector<Key> keys;  // Enter follows
    std::string result;     // UTF-8
};

Key typed(const char* utf8) {
    return Key::character(cp(utf8)[0]);
}

}  // namespace

TEST(SimpleEditor, KeysOfTheField) {
    const Key a = typed("a"), x = typed("x");
    for (const Edit& e : std::vector<Edit>{
             {"", 6, {}, ""},
             {"      ", 6, {}, ""},
             {"Hans", 6, {x}, "xans"},
             {"", 6, {typed("1"), typed("2"), typed("3"), typed("4"), typed("5"), typed("6"), x}, "123456"},
             {"", 6, {typed("1"), typed("2"), typed("3"), typed("4"), typed("5"), typed("6"), Key::Backspace}, "12345"},
             {"abc", 6, {Key::Backspace}, "abc"},
             {"abc", 6, {Key::Right, Key::Right, Key::Backspace}, "ac"},
             {"abcd", 6, {Key::Right, Key::Del}, "acd"},
             {"abc", 6, {Key::Right, Key::Ins, x}, "axbc"},
             {"abcdef", 6, {Key::Right, Key::Ins}, "abcdef"},
             {"", 3, {a, Key::Right, Key::Right, Key::Right, x}, "a x"},
             {"abc", 6, {Key::Left, Key::Right, Key::Left, x}, "xbc"},
             // Behind the last place Del and Ins find no character.
             {"", 3, {a, a, a, Key::Del, Key::Ins}, "aaa"},
             {"ab", 6, {Key::Esc, Key::Up, Key::Down, Key::F1, Key::F4, Key::Home, Key::Tab, x}, "xb"},
             {"", 6, {typed("π"), typed("ε"), typed("Γ"), Key::character('\x1f'), Key::character('\x7f')}, "εΓ\u2302"},
         }) {
        Harness h;
        for (const Key& key : e.keys) h.keys(key);
        // Without Enter the editor would go on asking for keys and end in ScriptExhausted instead
        // of returning a text.
        h.keys(Key::Enter);
        Text result =
            simple_edit(h.machine(), cp(e.start), {.row = 21, .column = 37, .width = e.width, .colours = {1, 6}});
        EXPECT_EQ(cp437::to_utf8(result), e.result) << e.start << " -> " << e.result;
        EXPECT_FALSE(h.machine().screen.cursor.visible);
    }
}

TEST(SimpleEditor, ShowsTheFieldWithAFullBlockCursor) {
    Harness h;
    // The six letters replace "Zorn" and fill the width of 6; the wait for a seventh key ends the
    // script.
    h.keys("abcdef");
    EXPECT_THROW(simple_edit(h.machine(), cp("Zorn"), {.row = 21, .column = 37, .width = 6, .colours = {1, 6}}),
                 ScriptExhausted);
    const Screen& screen = h.machine().screen;
    EXPECT_EQ(screen.text(21, 37, 7), "abcdef "_cp);
    // Colours {1, 6} become one byte, the background in the high half: 0x61.
    EXPECT_EQ(screen.attr(21, 37), 0x61);
    EXPECT_EQ(screen.attr(21, 42), 0x61);
    // Column 43 is 37 + 6, one behind the last place of the full field.
    EXPECT_EQ(screen.cursor, (Cursor{21, 43, true, 0, 7}));
}
