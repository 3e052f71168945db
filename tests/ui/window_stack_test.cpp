/*
 * Runs WindowStack against a Screen held in memory and compares characters and attributes cell by
 * cell. The fixture fills the screen with a pattern before each test, so a window that leaves
 * something behind after close() shows up as a difference from a saved copy. Windows nest: open()
 * puts one on top, title(), print_at() and print_centred() write to that one, and close() brings
 * back what lay beneath it. Frames drawn while a window grows reach the tests through the
 * console's pause().
 */
#include "console/window_stack.h"

#include <gtest/gtest.h>

#include "support/harness.h"

namespace {

// A console that keeps every screen the program showed while it paused.
class RecordingConsole : public Console {
  public:
    // No test here scripts any keys, so a window call that waited for one would end its test with
    // this exception.
    Key wait_key(const Screen& screen) override { throw ScriptExhausted(screen); }
    bool key_waiting() override { return false; }
    void show(const Screen&) override {}
    // The number is ignored, so nothing really waits. Each push_back stores a full copy of the
    // screen, which later drawing can't change.
    void pause(const Screen& screen, int) override { shown.push_back(screen); }
    std::vector<Screen> shown;
};

// Every cell different, so a cell restored from the wrong place shows.
void fill_with_pattern(Screen& screen) {
    // The characters run from 'A' to 'A' + 49 and so are never blank, which keeps the pattern
    // distinct from a window's interior and from its shadow.
    for (int row = 1; row <= kRows; ++row)
        for (int column = 1; column <= kColumns; ++column)
            screen.set_cell(row, column,
                            {static_cast<unsigned char>('A' + (row * 7 + column) % 50),
                             static_cast<std::uint8_t>((row * 80 + column) % 256)});
}

struct WindowTest : ::testing::Test {
    RecordingConsole console;
    Screen screen;
    // Built from screen and console, so it must stay declared after both: members are initialised
    // in the order of declaration.
    WindowStack windows{screen, console};
    WindowTest() { fill_with_pattern(screen); }
};

// 15 + 16 * 5 = 95.
const std::uint8_t kAttr = colour_attribute(15, 5);

}  // namespace

// A foreground from 16 up loses 16 and sets the top bit instead: for 18 on 1 that is 2 + 16 * 1 +
// 128 = 146. The largest pair, 31 on 7, gives 15 + 112 + 128 = 255 and still fits one byte.
TEST(ColourAttribute, ForegroundPlusSixteenTimesBackgroundAndBlinkFromSixteen) {
    EXPECT_EQ(colour_attribute(15, 5), 95);
    EXPECT_EQ(colour_attribute(18, 1), 146);  // blinking green on blue
    EXPECT_EQ(colour_attribute(7, 0), 7);
    EXPECT_EQ(colour_attribute(0, 7), 112);
    EXPECT_EQ(colour_attribute(16, 0), 128);
    EXPECT_EQ(colour_attribute(31, 7), 255);
}

TEST_F(WindowTest, FramesOfTheThreeStylesWithABlankInterior) {
    struct Case {
        Frame frame;
        const char* top;
        const char* middle;
        const char* bottom;
    };
    // All three windows open at the same place, rows 4 to 7 and columns 10 to 15, over the
    // pattern. An interior that wasn't cleared would show letters between the sides.
    for (Case c : {Case{Frame::Single, "┌────┐", "│    │", "└────┘"},
                   {Frame::Double, "╔════╗", "║    ║", "╚════╝"},
                   {Frame::Mixed, "╓────╖", "║    ║", "╙────╜"}}) {
        windows.open(4, 10, 4, 6, kAttr, c.frame);
        EXPECT_EQ(cp437::to_utf8(screen.text(4, 10, 6)), c.top);
        EXPECT_EQ(cp437::to_utf8(screen.text(5, 10, 6)), c.middle);
        EXPECT_EQ(cp437::to_utf8(screen.text(6, 10, 6)), c.middle);
        EXPECT_EQ(cp437::to_utf8(screen.text(7, 10, 6)), c.bottom);
        for (int row = 4; row <= 7; ++row)
            for (int column = 10; column <= 15; ++column) EXPECT_EQ(screen.attr(row, column), kAttr);
        // Closing inside the loop gives the next style the bare pattern to draw on rather than the
        // previous frame.
        windows.close();
    }
}

TEST_F(WindowTest, ShadowsOfBothStylesAreBlackBlanksAndRestoreExactly) {
    struct Case {
        Shadow shadow;
        // For the right shadow the strip is columns 30 and 31, just past the window's last column
        // 29; for the left one it is 8 and 9, just before column 10. The strip starts one row
        // below the window's top.
        int strip_left, strip_right;  // columns of the two-column strip beside rows 6..10
        // Both row shadows are 19 columns wide, one less than the window, and are moved two
        // columns towards the shadow's side: 12 to 30 or 8 to 26.
        int below_from, below_to;     // columns of the shadow on row 11
    };
    // Window rows 5..10, columns 10..29.
    for (Case c : {Case{Shadow::Right, 30, 31, 12, 30}, Case{Shadow::Left, 8, 9, 8, 26}}) {
        const Screen before = screen;
        windows.open(5, 10, 6, 20, kAttr, Frame::Double, c.shadow);
        for (int row = 1; row <= kRows; ++row) {
            for (int column = 1; column <= kColumns; ++column) {
                bool in_window = row >= 5 && row <= 10 && column >= 10 && column <= 29;
                bool in_strip = row >= 6 && row <= 10 && column >= c.strip_left && column <= c.strip_right;
                bool below = row == 11 && column >= c.below_from && column <= c.below_to;
                if (in_strip || below) {
                    EXPECT_EQ(screen.cell(row, column), (Cell{' ', 0})) << row << "," << column;
                } else if (!in_window) {
                    // Every cell outside window and shadow must be untouched, so a shadow one
                    // column too wide fails here even if close() would restore it.
                    EXPECT_EQ(screen.cell(row, column), before.cell(row, column)) << row << "," << column;
                }
            }
        }
        windows.close();
        EXPECT_EQ(screen, before);
    }
}

// The first window covers columns 70 to 80 and rows 20 to 25, so its shadow would fall on columns
// 81 and 82 and on row 26. The second starts at column 1, which puts its strip at columns -1 and
// 0.
TEST_F(WindowTest, AShadowAtTheScreenEdgeIsClipped) {
    const Screen before = screen;
    windows.open(20, 70, 6, 11, kAttr, Frame::Single, Shadow::Right);
    windows.open(20, 1, 6, 10, kAttr, Frame::Single, Shadow::Left);
    EXPECT_EQ(screen.cell(25, 80).ch, 217);  // the frame reaches the corner; nothing wraps
    EXPECT_EQ(screen.cell(21, 1).ch, 179);
    windows.close();
    windows.close();
    EXPECT_EQ(screen, before);
}

// The window covers columns 14 to 67. Titles centre on (2 * left + width - 1) / 2 and lines on (2
// * left + width) / 2, so with this even width the same text sits one column further right inside
// than on the frame. Half the text length is rounded down: 5 / 2 = 2.
TEST_F(WindowTest, CentringOfTitlesAndLines) {
    windows.open(5, 14, 8, 54, kAttr, Frame::Double);
    const Text twenty = "Zwanzig Zeichen lang"_cp;
    windows.title(2, twenty);
    windows.print_centred(1, twenty);
    EXPECT_EQ(screen.text(5, 30, 20), twenty);  // (28 + 53) / 2 - 10
    EXPECT_EQ(screen.text(6, 31, 20), twenty);  // (28 + 54) / 2 - 10
    EXPECT_EQ(screen.cell(6, 30).ch, ' ');

    // Position 5 is the middle of the bottom frame, row 5 + 8 - 1 = 12.
    windows.title(5, "12345"_cp);
    windows.print_centred(2, "12345"_cp);
    EXPECT_EQ(screen.text(12, 38, 5), "12345"_cp);  // (28 + 53) / 2 - 2
    EXPECT_EQ(screen.text(7, 39, 5), "12345"_cp);   // (28 + 54) / 2 - 2
    EXPECT_EQ(screen.attr(7, 39), kAttr);
}

// Positions 1 to 3 run from left to right along the top frame, 4 to 6 along the bottom one.
TEST_F(WindowTest, TitlesAtTheSixPositions) {
    windows.open(5, 10, 6, 20, kAttr, Frame::Double);
    // Left: column left + 2; centred: (2 * 10 + 20 - 1) / 2 - 2 = 17; right: 10 + 20 - 4 - 2 = 24.
    for (int position = 1; position <= 6; ++position) windows.title(position, decimal(position) + "abc"_cp);
    // The literals are split because a hex escape takes every hex digit that follows it:
    // "\xCD2abc" in one piece would read 2abc as part of the number.
    EXPECT_EQ(screen.text(5, 10, 20), Text::from_bytes("\xC9\xCD"
                                                       "1abc"
                                                       "\xCD"
                                                       "2abc"
                                                       "\xCD\xCD\xCD"
                                                       "3abc"
                                                       "\xCD\xBB"));
    EXPECT_EQ(screen.text(10, 10, 20), Text::from_bytes("\xC8\xCD"
                                                        "4abc"
                                                        "\xCD"
                                                        "5abc"
                                                        "\xCD\xCD\xCD"
                                                        "6abc"
                                                        "\xCD\xBC"));
    EXPECT_EQ(screen.attr(10, 12), kAttr);
}

TEST_F(WindowTest, PrintAtCountsFromTheFrame) {
    windows.open(5, 10, 6, 20, kAttr, Frame::Double);
    // Row and column are added to the window's top left corner: 5 + 2 = 7 and 10 + 2 = 12. Offset
    // 0 would be the frame itself.
    windows.print_at(2, 2, "Text"_cp);
    EXPECT_EQ(screen.text(7, 12, 4), "Text"_cp);
    // Text is not clipped at the frame: a long line runs over it.
    windows.print_at(3, 15, "langer Text"_cp);
    // The text covers columns 25 to 35, although the right side of the frame is at column 29.
    EXPECT_EQ(screen.text(8, 25, 11), "langer Text"_cp);
    EXPECT_EQ(screen.attr(8, 35), kAttr);
}

// The cursor must stay where it was, and the depth must stay 0: an unsigned count taken below zero
// would become a huge number.
TEST_F(WindowTest, ClosingWithNoWindowWritesAMessageAtTheCursor) {
    screen.cursor.row = 3;
    screen.cursor.column = 7;
    windows.close();
    EXPECT_EQ(screen.text(3, 7, 19), "NO WINDOW TO REMOVE"_cp);
    EXPECT_EQ(screen.cursor.row, 3);
    EXPECT_EQ(screen.cursor.column, 7);
    EXPECT_EQ(windows.depth(), 0u);
}

TEST_F(WindowTest, FiveNestedFullScreenWindowsWithShadowsRestoreStepByStep) {
    std::vector<Screen> before;
    const Shadow shadows[] = {Shadow::Right, Shadow::Left, Shadow::Right, Shadow::Left, Shadow::Right};
    for (int n = 0; n < 5; ++n) {
        before.push_back(screen);
        // The frame values run 1, 2, 3, 1, 2. Each window has colours of its own, so a restore
        // from the wrong level differs over the whole screen, and all the shadows fall outside it.
        windows.open(1, 1, 25, 80, colour_attribute(n + 1, 7 - n), static_cast<Frame>(1 + n % 3), shadows[n]);
        windows.title(2, " Fenster "_cp + decimal(n + 1) + " "_cp);
        windows.print_centred(n + 1, "Zeile"_cp);
    }
    EXPECT_EQ(windows.depth(), 5u);
    EXPECT_EQ(screen.attr(13, 40), colour_attribute(5, 3));
    // The index is signed because the loop ends when n reaches -1; hence the cast where it selects
    // a screen.
    for (int n = 4; n >= 0; --n) {
        windows.close();
        EXPECT_EQ(screen, before[static_cast<std::size_t>(n)]) << "after closing window " << n + 1;
    }
}

TEST_F(WindowTest, TheLastWindowIsTheOneWrittenAndClosed) {
    const Screen before = screen;
    windows.open(3, 3, 10, 30, colour_attribute(7, 1), Frame::Double, Shadow::Right);
    const Screen with_first = screen;
    // Overlaps the first window on columns 20 to 32 and reaches past it to column 49, so closing
    // it has to restore both window cells and pattern cells.
    windows.open(6, 20, 5, 30, colour_attribute(0, 7), Frame::Single, Shadow::Left);
    EXPECT_EQ(windows.top(), 6);
    windows.print_at(1, 1, "oben"_cp);
    EXPECT_EQ(screen.attr(7, 21), colour_attribute(0, 7));
    windows.close();
    EXPECT_EQ(screen, with_first);
    windows.close();
    EXPECT_EQ(screen, before);
}

TEST_F(WindowTest, TheGrowingFrameStartsSmallAtTheCentreAndEndsAsWithoutIt) {
    const Screen before = screen;
    // Copied before anything is opened, so both stacks start from the same pattern and their
    // finished screens can be compared whole.
    Screen plain_screen = screen;
    RecordingConsole plain_console;
    WindowStack plain(plain_screen, plain_console);
    plain.open(6, 11, 12, 60, colour_attribute(15, 1), Frame::Mixed, Shadow::Left, false);
    EXPECT_TRUE(plain_console.shown.empty());

    windows.open(6, 11, 12, 60, colour_attribute(15, 1), Frame::Mixed, Shadow::Left, true);
    EXPECT_EQ(screen, plain_screen);

    // Rows grow by one at the top and the bottom, columns by 60 / 12 + 1 = 6, at most 4.
    struct Step {
        int top, left, bottom, right;
    };
    // The finished window covers rows 6 to 17 and columns 11 to 70. Rows stop growing at 6 and 17
    // while columns go on by 4 a step, from 40 and 41 to 12 and 69. The full width is not among
    // the shown steps; it appears only in the final screen.
    const Step steps[] = {{11, 40, 12, 41}, {10, 36, 13, 45}, {9, 32, 14, 49}, {8, 28, 15, 53},
                          {7, 24, 16, 57},  {6, 20, 17, 61},  {6, 16, 17, 65}, {6, 12, 17, 69}};
    // Must be an ASSERT: the loop below indexes the recorded screens by step.
    ASSERT_EQ(console.shown.size(), std::size(steps));
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Screen& shown = console.shown[i];
        const Step& s = steps[i];
        EXPECT_EQ(shown.cell(s.top, s.left).ch, 214) << "step " << i;
        EXPECT_EQ(shown.cell(s.bottom, s.right).ch, 189) << "step " << i;
        // The cells just above and just right of the frame still hold the pattern, so no step has
        // drawn further than its own frame.
        EXPECT_EQ(shown.cell(s.top - 1, s.left), before.cell(s.top - 1, s.left)) << "step " << i;
        EXPECT_EQ(shown.cell(s.top, s.right + 1), before.cell(s.top, s.right + 1)) << "step " << i;
    }
    windows.close();
    EXPECT_EQ(screen, before);
}
