/*
 * Types scripted keys into edit_field and checks the text, the way the field was left and the
 * screen. Editor holds a complete machine over a scripted console; its edit methods queue the keys
 * first and then run the field until a key leaves it. If the keys run out before that,
 * ScriptExhausted is thrown with the screen of that moment. Some tests end their script early for
 * this reason, to look at the cursor or an open menu.
 */
#include "ui/line_editor.h"

#include <gtest/gtest.h>

#include <variant>

#include "console/scripted_console.h"
#include "support/harness.h"

namespace {

// The machine is built from the members above it, so it must stay declared after them. Console and
// screen last as long as the Editor: a second edit on the same one starts with what the first left
// on the screen.
struct Editor {
    ScriptedConsole console;
    FixedClock clock{DateTime{}};
    SequenceRandom random{{0.0}};
    TempRoot root;
    Machine machine{console, clock, random, root.path()};

    using Step = std::variant<const char*, Key>;
    // Takes the start text by reference, because edit_field may shorten it and one test checks
    // that. A text among the steps becomes one key for each CP437 character, so "Müßig" is five
    // keys. A width and steps are enough for a caller; place and colours are fixed.
    FieldResult edit(Text& start, int width, std::initializer_list<Step> steps, bool arrows = true) {
        for (const Step& step : steps) {
            if (const Key* key = std::get_if<Key>(&step))
                console.push(*key);
            else
                for (char ch : cp(std::get<const char*>(step))) console.push(Key::character(ch));
        }
        // The field starts at row 10, column 20, and the tests count from there. Its colours {0,
        // 7} appear as attribute 0x70, the menu colours {7, 1} as 0x17, and inverted as 0x71.
        return edit_field(machine, start,
                          FieldPlace{.row = 10, .column = 20, .width = width, .colours = {0, 7}, .arrows = arrows},
                          {7, 1});
    }
    // Edits a copy, so a constant or temporary start text can be given; what happens to the copy
    // is lost to the caller.
    FieldResult edit(const Text& start, int width, std::initializer_list<Step> steps, bool arrows = true) {
        Text text = start;
        return edit(text, width, steps, arrows);
    }
    FieldResult edit(const char* start_utf8, int width, std::initializer_list<Step> steps, bool arrows = true) {
        return edit(cp(start_utf8), width, steps, arrows);
    }
};

struct EditCase {
    const char* name;
    const char* start;
    int width;
    // The list only refers to its keys. They live as long as the case initialised with them in
    // braces, so a copy of a case must not outlive the original.
    std::initializer_list<Editor::Step> steps;
    const char* text;  // UTF-8
    FieldExit exit = FieldExit::Enter;
};

}  // namespace

// GoogleTest finds this by the type of its argument, so it stands outside the unnamed namespace,
// beside FieldResult. A failed comparison then shows readable UTF-8 and the number of the exit.
void PrintTo(const FieldResult& result, std::ostream* out) {
    *out << '"' << cp437::to_utf8(result.text) << "\" left with " << static_cast<int>(result.exit);
}

TEST(LineEditor, KeySequencesGiveTheirTexts) {
    // The menu has 38 characters, counted here from 0, and Tab moves six on. Two Tabs from the
    // first reach 12, "ë"; from the last, 37 + 6 = 43, which wraps to 5, "æ". A chosen character
    // needs two Enters, one for the menu and one for the field. "Ins" on a full "abcd" of width 4
    // would push out the d, so it does nothing and the X overwrites the a.
    const EditCase cases[] = {
        {"overwrite from the first place", "Haus", 10, {"M", Key::Enter}, "Maus"},
        {"typing past the width is ignored", "", 3, {"abcd", Key::Enter}, "abc"},
        {"backspace after the last place deletes it", "", 3, {"abc", Key::Backspace, Key::Enter}, "ab"},
        {"backspace at position 1 does nothing", "ab", 5, {Key::Backspace, Key::Enter}, "ab"},
        {"backspace pulls the rest left", "abcd", 6, {Key::Right, Key::Right, Key::Backspace, Key::Enter}, "acd"},
        {"del removes the character at the cursor", "abcd", 6, {Key::Right, Key::Del, Key::Enter}, "acd"},
        {"ins opens a blank at the cursor", "abcd", 6, {Key::Right, Key::Ins, "X", Key::Enter}, "aXbcd"},
        {"ins with a full last place does nothing", "abcd", 4, {Key::Ins, "X", Key::Enter}, "Xbcd"},
        {"home goes to the first place", "abc", 5, {Key::Right, Key::Right, Key::Home, "X", Key::Enter}, "Xbc"},
        {"left stops at the first place", "abc", 5, {Key::Left, "X", Key::Enter}, "Xbc"},
        {"right stops at the last place", "abc", 3, {Key::Right, Key::Right, Key::Right, "X", Key::Enter}, "abX"},
        {"end jumps onto the next blank", "ab cd ef", 10, {Key::End, "X", Key::Enter}, "abXcd ef"},
        {"end with only blanks to the right does nothing",
         "ab",
         6,
         {Key::Right, Key::Right, Key::End, "X", Key::Enter},
         "abX"},
        {"end at the last place does nothing", "a b", 3, {Key::Right, Key::Right, Key::End, "X", Key::Enter}, "a X"},
        {"del behind the last place does nothing", "", 3, {"abc", Key::Del, Key::Enter}, "abc"},
        {"ins behind the last place does nothing", "", 3, {"ab ", Key::Ins, "X", Key::Enter}, "ab"},
        {"a character chosen behind the last place is ignored", "", 1, {"a", Key::F4, Key::Enter, Key::Enter}, "a"},
        {"leading blanks stay, trailing go", "  ab  ", 8, {Key::Enter}, "  ab"},
        {"all blanks give the empty text", "   ", 5, {Key::Enter}, ""},
        {"up leaves with the text", "ab  ", 6, {Key::Up}, "ab", FieldExit::Up},
        {"down leaves with the text", "ab", 6, {Key::Down}, "ab", FieldExit::Down},
        {"up on blanks leaves with no text", "", 6, {Key::Up}, "", FieldExit::Up},
        {"esc leaves no text", "abc", 6, {"x", Key::Esc}, "", FieldExit::Esc},
        {"f1 leaves no text", "abc", 6, {Key::F1}, "", FieldExit::Help},
        {"a start text ending in a block character is no way out", "ab▓", 6, {Key::Enter}, "ab▓"},
        {"umlauts are typed", "", 6, {"Müßig", Key::Enter}, "Müßig"},
        {"markers, frames and 127 cannot be typed", "", 8, {"░▒▓■║", "\x7f", "a", Key::Enter}, "a"},
        {"f4, tab twice and enter types e with diaeresis",
         "",
         4,
         {Key::F4, Key::Tab, Key::Tab, Key::Enter, Key::Enter},
         "ë"},
        {"f4 and esc types nothing", "", 4, {Key::F4, Key::Esc, "a", Key::Enter}, "a"},
        {"f4 wraps left from the first to the last", "", 4, {Key::F4, Key::Left, Key::Enter, Key::Enter}, "@"},
        {"f4 tab wraps past the end", "", 4, {Key::F4, Key::End, Key::Tab, Key::Enter, Key::Enter}, "æ"},
        {"f4 capital letters move like the arrows", "", 4, {Key::F4, "MMP", Key::Enter, Key::Enter}, "ä"},
        {"f4 keypad 8 keeps the selection", "", 4, {Key::F4, Key::Right, "8", Key::Enter, Key::Enter}, "á"},
    };
    for (const EditCase& c : cases) {
        // A fresh editor for each case, so no screen content or unread key of one case reaches the
        // next.
        Editor editor;
        EXPECT_EQ(editor.edit(c.start, c.width, c.steps), (FieldResult{cp(c.text), c.exit})) << c.name;
    }
}

TEST(LineEditor, ArrowsAreIgnoredWithoutTheArrowFlag) {
    Editor editor;
    // With the flag set, the first Up would leave the field; here both arrows must be passed over
    // until Enter is read.
    EXPECT_EQ(editor.edit("ab", 6, {Key::Up, Key::Down, Key::Enter}, false), (FieldResult{"ab"_cp, FieldExit::Enter}));
}

TEST(LineEditor, ALongStartTextIsCutAlsoForTheCaller) {
    Editor editor;
    // Not const, so that the overload taking a reference is chosen; with the other one only a copy
    // would be cut.
    Text start(60, 'x');
    EXPECT_EQ(editor.edit(start, 50, {Key::Enter}).text, Text(50, 'x'));
    EXPECT_EQ(start.size(), 50u);
}

TEST(LineEditor, FieldShowsBufferAfterEnterAndBlanksAfterEsc) {
    Editor editor;
    editor.edit("abc", 6, {Key::Enter});
    EXPECT_EQ(editor.machine.screen.text(10, 20, 6), "abc   "_cp);
    EXPECT_EQ(editor.machine.screen.attr(10, 20), 0x70);
    EXPECT_FALSE(editor.machine.screen.cursor.visible);
    // The first edit used up its keys, so the same editor can run again. The "abc" it left on the
    // screen must be gone after Esc.
    editor.edit("abc", 6, {Key::Esc});
    EXPECT_EQ(editor.machine.screen.text(10, 20, 6), "      "_cp);
}

TEST(LineEditor, NothingIsWrittenBeyondTheField) {
    Editor editor;
    // "abc" fills the field and puts the cursor behind it, where Del, Ins and the d have no
    // effect. Backspace then removes the c.
    EXPECT_EQ(editor.edit("", 3, {"abc", Key::Del, Key::Ins, "d", Key::Backspace, Key::Enter}).text, "ab"_cp);
    EXPECT_EQ(editor.machine.screen.text(10, 20, 4), "ab  "_cp);
    // The field covers columns 20 to 22, so 23 is the first cell outside; it keeps attribute 7
    // instead of the field's 0x70.
    EXPECT_EQ(editor.machine.screen.attr(10, 23), 7);  // the cell after the field is untouched
    Text start(60, 'x');
    // At width 50 the field ends in column 69, so the ten letters too many would begin in column
    // 70.
    editor.edit(start, 50, {Key::Enter});
    EXPECT_EQ(editor.machine.screen.text(10, 20, 50), Text(50, 'x'));
    EXPECT_EQ(editor.machine.screen.text(10, 70, 1), " "_cp);
}

TEST(LineEditor, FieldIsBlankedAfterF1AndTheArrows) {
    // These ways out blank the field even though Up and Down return its text; after Enter the text
    // stays visible.
    for (const Key& key : {Key::F1, Key::Up, Key::Down}) {
        Editor editor;
        editor.edit("abc", 6, {key});
        EXPECT_EQ(editor.machine.screen.text(10, 20, 6), "      "_cp);
    }
}

TEST(LineEditor, TypingIntoTheLastPlaceMovesTheCursorBehindIt) {
    Editor editor;
    try {
        // No key leaves the field, so the editor asks for a fourth one and the script throws.
        // Coming back normally would be the failure.
        editor.edit("", 3, {"abc"});
        FAIL();
    } catch (const ScriptExhausted& stop) {
        // Column 20 plus three typed characters: the cursor stands one past the last place, 22.
        EXPECT_EQ(stop.screen.cursor.column, 23);
    }
}

TEST(LineEditor, CursorIsAFullBlockAtThePosition) {
    Editor editor;
    try {
        editor.edit("abc", 6, {Key::Right, Key::Right});
        FAIL() << "the editor returned without Enter";
    } catch (const ScriptExhausted& stop) {
        EXPECT_TRUE(stop.screen.cursor.visible);
        // Two steps right from column 20.
        EXPECT_EQ(stop.screen.cursor.column, 22);
        EXPECT_EQ(stop.screen.cursor.first_scan_line, 0);
        EXPECT_EQ(stop.screen.cursor.last_scan_line, 7);
    }
}

TEST(SpecialCharacterMenu, ShowsItsLineWithTheSelectionInverted) {
    Editor editor;
    try {
        // The script ends inside the menu, so the caught screen shows it open, with the second
        // character selected.
        editor.edit("", 6, {Key::F4, Key::Right});
        FAIL();
    } catch (const ScriptExhausted& stop) {
        const Screen& s = stop.screen;
        EXPECT_EQ(cp437::to_utf8(s.text(21, 1, 2)), "┌─");
        EXPECT_EQ(cp437::to_utf8(s.text(23, 79, 1)), "┘");
        EXPECT_EQ(cp437::to_utf8(s.text(21, 30, 20)), " Sonderzeichen-Menü ");
        // 38 characters with a blank between neighbours take 38 + 37 = 75 columns.
        EXPECT_EQ(cp437::to_utf8(s.text(22, 3, 75)),
                  "à á â ä å æ Ä Å Æ è é ê ë É ì í î ï ò ó ô ö φ Ö ù ú û ü Ü ç Ç ¢ ñ Ñ ÿ ¿ ¡ @");
        EXPECT_EQ(s.attr(22, 3), 0x17);  // plain menu colours
        // Each character is two columns from the next, so one step right moves the inverted cell
        // from column 3 to 5.
        EXPECT_EQ(s.attr(22, 5), 0x71);  // the selected one, inverted
        EXPECT_EQ(cp437::to_utf8(s.text(23, 28, 25)), " → ← »TAB« »ENTER« »ESC« ");
        EXPECT_FALSE(s.cursor.visible);
    }
}

TEST(SpecialCharacterMenu, NumLockHintStandsForOneSecond) {
    Editor editor;
    try {
        // A digit is what the keypad sends with NumLock on, so the menu answers it with the hint
        // instead of moving.
        editor.edit("", 6, {Key::F4, "2"});
        FAIL();
    } catch (const ScriptExhausted& stop) {
        ASSERT_EQ(editor.console.pauses().size(), 1u);
        // The console keeps the screen as it was at each pause. The hint can therefore be checked
        // here, although it is closed again when the script ends.
        const ScriptedConsole::Pause& hint = editor.console.pauses().front();
        EXPECT_EQ(hint.milliseconds, 1000);
        EXPECT_EQ(cp437::to_utf8(hint.screen.text(9, 36, 1)), "┌");
        EXPECT_EQ(cp437::to_utf8(hint.screen.text(11, 75, 1)), "┘");
        EXPECT_EQ(cp437::to_utf8(hint.screen.text(10, 37, 38)), "Ist Ihre »NumLock«-Taste abgeschaltet?");
        EXPECT_EQ(hint.screen.attr(10, 37), 0x17);
        // The frame of the hint reaches from column 36 to 75, which makes the 40 blanks.
        EXPECT_EQ(stop.screen.text(9, 36, 40), Text(40, ' '));  // the hint is closed again
        EXPECT_EQ(stop.screen.attr(22, 3), 0x71);               // and the selection kept
    }
}
