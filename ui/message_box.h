#pragma once
// The one pattern of every box: a framed window with a title in the top
// frame, its lines, a key hint in the bottom frame, a wait, a close.
#include <string>
#include <vector>

#include "data/colour_scheme.h"
#include "machine/machine.h"
#include "text/cp437.h"

struct BoxLine {
    int line;
    Text text;
    int column = 0;  // 0: centred; otherwise print at this interior column
};

// Filled by field name: {.top = 11, .left = 14, .rows = 5, .columns = 53, ...}.
struct Box {
    int top, left, rows, columns;
    ColourPair colours{};
    Text title{};  // top centre; empty for none
    std::vector<BoxLine> lines{};
    Text bottom_title{};  // bottom centre; empty for none
    Frame frame = Frame::Double;
};

inline const Text kAnyKeyHint = " Irgendeine Taste drücken. "_cp;

// A one-key answer: the key in upper case; an extended key answers nothing.
inline char key_letter(const Key& key) {
    return key.is_extended() ? '\0' : upper_ascii(key.last());
}

// Opens the box and writes its titles and lines; the caller closes it.
void open_box(Machine& machine, const Box& box);
// Shows the box until any key; returns that key.
Key show_box(Machine& machine, const Box& box);
// Yes/no: the key in upper case, "J" is yes.
bool ask_yes(Machine& machine, const Box& box);
// Waits for J (true) or N (false), either case; other keys are ignored.
bool ask_j_or_n(Machine& machine, const Box& box);
// Waits for Enter (true) or Esc (false); other keys are ignored.
bool ask_enter_or_esc(Machine& machine, const Box& box);
