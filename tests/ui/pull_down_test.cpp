#include "ui/pull_down.h"

#include <gtest/gtest.h>

#include "support/harness.h"
#include "support/menu_keys.h"
#include "support/screen_checks.h"

namespace {

// A sub-menu as later functions open it: a title of its own, wider than the entries.
enum class Order { Class, Name };

PullDown<Order> sub_menu(bool left_right) {
    return {{.title = " Reihenfolge der Liste "_cp, .top = 8, .left = 20, .colours = {7, 1}, .left_right = left_right},
            {{" ~K~lasse "_cp, Order::Class}, {" ~N~ame   "_cp, Order::Name}}};
}

MenuChoice<Order> chosen(Order order) {
    return {MenuExit::Entry, order};
}

}  // namespace

TEST(PullDown, WithoutLeftRightTheArrowsDoNothing) {
    Harness h;
    h.keys(Key::Left, Key::Right, Key::Down, Key::Enter);
    EXPECT_EQ(pull_down(h.machine(), sub_menu(false)), chosen(Order::Name));
    h.keys(Key::Left);
    EXPECT_EQ(pull_down(h.machine(), sub_menu(true)), (MenuChoice<Order>{MenuExit::Left, std::nullopt}));
    h.keys(Key::Right);
    EXPECT_EQ(pull_down(h.machine(), sub_menu(true)), (MenuChoice<Order>{MenuExit::Right, std::nullopt}));
    h.keys(Key::Esc);
    EXPECT_EQ(pull_down(h.machine(), sub_menu(false)), (MenuChoice<Order>{MenuExit::Esc, std::nullopt}));
    h.keys("n");
    EXPECT_EQ(pull_down(h.machine(), sub_menu(false)), chosen(Order::Name));
    EXPECT_EQ(h.machine().windows.depth(), 0u);
}

TEST(PullDown, LongTitleWidensTheWindowAndEntriesEndTwoColumnsBeforeTheFrame) {
    Harness h;
    h.keys(Key::Down);
    EXPECT_THROW(pull_down(h.machine(), sub_menu(false)), ScriptExhausted);
    const Screen& screen = h.machine().screen;
    // 23 + 4 columns: 20 to 46; 7 rows: 8 to 14.
    EXPECT_EQ(cp437::to_utf8(screen.text(8, 20, 1)), "╓");
    EXPECT_EQ(cp437::to_utf8(screen.text(8, 46, 1)), "╖");
    EXPECT_EQ(cp437::to_utf8(screen.text(14, 46, 1)), "╜");
    EXPECT_EQ(cp437::to_utf8(screen.text(8, 22, 23)), " Reihenfolge der Liste ");
    EXPECT_EQ(screen.text(12, 37, 8), " Name   "_cp);
    EXPECT_EQ(screen.attr(12, 37), attrs::kMenuInverted);
    EXPECT_EQ(screen.attr(12, 38), attrs::kMenu);  // hot letter N
    EXPECT_EQ(screen.attr(12, 44), attrs::kMenuInverted);
    EXPECT_EQ(screen.text(10, 37, 8), " Klasse "_cp);
    EXPECT_EQ(screen.attr(10, 37), attrs::kMenu);
    EXPECT_EQ(screen.attr(10, 38), attrs::kMenuInverted);  // hot letter K
}

// The hot letter is the one between the tildes, not the first of its kind in
// the label, and typed in either case it chooses its entry at once.
TEST(PullDown, TheMarkedLetterIsLitAndChoosesItsEntry) {
    enum class Entry { Print, Delete };
    PullDown<Entry> menu{{.top = 5, .left = 10, .colours = {7, 1}, .frame = Frame::Double, .shadow = Shadow::None},
                         {{" Daten ~d~rucken "_cp, Entry::Print}, {" ~L~öschen       "_cp, Entry::Delete}}};
    Harness h;
    for (int row = 1; row <= 25; ++row) h.machine().screen.fill(row, 1, 80, ' ', 0x4E);
    h.keys(Key::Down);
    EXPECT_THROW(pull_down(h.machine(), menu), ScriptExhausted);
    const Screen& screen = h.machine().screen;
    // 15 + 4 columns: 10 to 28, 7 rows: 5 to 11, a double frame and no shadow.
    EXPECT_EQ(cp437::to_utf8(screen.text(5, 10, 1)), "╔");
    EXPECT_EQ(cp437::to_utf8(screen.text(11, 28, 1)), "╝");
    EXPECT_EQ(screen.attr(6, 29), 0x4E);
    EXPECT_EQ(screen.attr(12, 11), 0x4E);
    EXPECT_EQ(screen.text(7, 12, 15), " Daten drucken "_cp);
    EXPECT_EQ(screen.attr(7, 19), attrs::kMenuInverted);  // the marked d
    EXPECT_EQ(screen.attr(7, 13), attrs::kMenu);          // not the D before it
    EXPECT_EQ(screen.attr(9, 13), attrs::kMenu);          // L on the highlight bar
    EXPECT_EQ(screen.attr(9, 14), attrs::kMenuInverted);

    for (const char* typed : {"d", "D"}) {
        Harness choose_it;
        choose_it.keys(Key::Down, typed);
        EXPECT_EQ(choose(choose_it.machine(), menu), Entry::Print) << typed;
    }
    Harness other;
    other.keys("x", "l");  // x chooses nothing
    EXPECT_EQ(choose(other.machine(), menu), Entry::Delete);
}
