/*
 * Converts a student between 63 stored bytes and five text fields of fixed width. parse() cuts the
 * fields at fixed offsets and bytes() joins them in the same order, so the layout holds only while
 * every field keeps its exact width.
 */
#include "data/student_record.h"

#include "data/number_field.h"

StudentRecord StudentRecord::parse(std::string_view bytes) {
    // A record holds CP437 text: its fields enter as Text here.
    Text record = Text::from_bytes(bytes.substr(0, std::min<std::size_t>(bytes.size(), kLength)));
    // A short record is filled with NUL bytes, not blanks, so the cuts below stay in range.
    record.resize(kLength, '\0');
    StudentRecord s;
    s.surname = record.substr(0, kSurname);
    s.first_name = record.substr(30, kFirstName);
    s.class_field = record.substr(45, kClass);
    s.wishes = record.substr(51, kWishes);
    s.allocated = record.substr(60, kAllocated);
    return s;
}

std::string StudentRecord::bytes() const {
    return (surname + first_name + class_field + wishes + allocated).bytes();
}

void StudentRecord::set_surname(const Text& text) {
    surname = pad_right(text, kSurname);
}

void StudentRecord::set_first_name(const Text& text) {
    first_name = pad_right(text, kFirstName);
}

// The cut comes first because the blank count is unsigned and would wrap for a label over six
// characters. "5a" gets four blanks in front.
Text StudentRecord::class_field_of(const Text& label) {
    Text text = label.substr(0, std::min<std::size_t>(label.size(), kClass));
    return Text(kClass - text.size(), ' ') + text;
}

Text StudentRecord::class_label() const {
    return trim_left(class_field);
}

// Choice 3 reads the three characters from offset 6; choice 0 would make substr throw.
int StudentRecord::wish(int choice) const {
    return static_cast<int>(
        field_value(std::string_view(wishes).substr(static_cast<std::size_t>(3 * (choice - 1)), 3)));
}

void StudentRecord::set_wishes(int first, int second, int third) {
    wishes = number_field(first, 3) + number_field(second, 3) + number_field(third, 3);
}

int StudentRecord::allocated_project() const {
    return static_cast<int>(field_value(allocated));
}

void StudentRecord::set_allocated_project(int project) {
    allocated = project == 0 ? Text(kAllocated, ' ') : number_field(project, kAllocated);
}

Text StudentRecord::named() const {
    return trim_right(surname) + ", "_cp + trim_right(first_name) + " ("_cp + class_label() + ")"_cp;
}
