/*
 * Edits a text of constant length in place. The cursor counts from 1, so position p is index p - 1
 * of the text. What a key removes or adds inside is balanced at the end by a blank gained or
 * dropped.
 */
#include "ui/field_buffer.h"

FieldBuffer::FieldBuffer(const Text& start, std::size_t width) : text_(pad_right(start, width)), width_(width) {}

bool FieldBuffer::edit(const Key& key) {
    // Behind the field there is no character to delete or to make room at.
    const bool inside = position_ <= width_;
    if (key == Key::Backspace) {
        backspace();
    } else if (key == Key::Left) {
        if (position_ > 1) --position_;
    } else if (key == Key::Right) {
        if (position_ < width_) ++position_;
    } else if (key == Key::Del) {
        if (inside) {
            text_.erase(position_ - 1, 1);
            text_ += ' ';
        }
    } else if (key == Key::Ins) {
        // A blank is pushed in only while the last place is blank, so dropping that place loses no
        // typed character.
        if (inside && text_.back() == ' ') {
            text_.insert(position_ - 1, 1, ' ');
            text_.pop_back();
        }
    } else {
        return false;
    }
    return true;
}

void FieldBuffer::type(char ch) {
    if (position_ <= width_) text_[position_++ - 1] = ch;
}

void FieldBuffer::home() {
    position_ = 1;
}

void FieldBuffer::end() {
    if (position_ >= width_) return;
    Text rest = text_.substr(position_);
    auto blank = rest.find(' ');
    if (blank != Text::npos && rest.find_first_not_of(' ') != Text::npos) position_ += blank + 1;
}

void FieldBuffer::backspace() {
    if (position_ <= 1) return;
    // At position 3 this removes index 1, the character left of the cursor.
    text_.erase(position_ - 2, 1);
    text_ += ' ';
    --position_;
}
