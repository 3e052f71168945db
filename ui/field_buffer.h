#pragma once
// The text of a fixed-width field while it is edited, and the cursor in it:
// overwrite typing and the editing keys of both programs' fields.
#include <cstddef>

#include "console/key.h"
#include "text/cp437.h"

class FieldBuffer {
  public:
    // The start text padded with blanks to the width, the cursor on its first place.
    FieldBuffer(const Text& start, std::size_t width);

    // Backspace, Left, Right, Del and Ins; false for every other key.
    bool edit(const Key& key);
    // Overwrites the character under the cursor and moves on; behind the
    // field nothing is typed.
    void type(char ch);
    void home();
    // To the start of the next word, where one follows.
    void end();

    const Text& text() const { return text_; }
    // 1 to width + 1: after typing the last place the cursor stands behind the field.
    std::size_t position() const { return position_; }

  private:
    void backspace();

    Text text_;
    std::size_t width_;
    std::size_t position_ = 1;
};
