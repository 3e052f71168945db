#pragma once
// One student of SCHUELER.DAT: 63 bytes of fixed-width fields.
#include <string>
#include <string_view>

#include "text/cp437.h"

struct StudentRecord {
    static constexpr int kLength = 63;
    static constexpr int kSurname = 30, kFirstName = 15, kClass = 6, kWishes = 9, kAllocated = 3;

    Text surname = Text(kSurname, ' ');
    Text first_name = Text(kFirstName, ' ');
    Text class_field = Text(kClass, ' ');  // right-aligned
    Text wishes = Text(kWishes, ' ');
    Text allocated = Text(kAllocated, ' ');

    static StudentRecord parse(std::string_view bytes);
    std::string bytes() const;

    void set_surname(const Text& text);
    void set_first_name(const Text& text);
    void set_class_label(const Text& label) { class_field = class_field_of(label); }
    // A label as the class-label field holds it: right-aligned, cut to 6.
    static Text class_field_of(const Text& label);
    Text class_label() const;  // without its leading blanks
    // "Krause, Noah (5a)": the student as the name of a step shows him.
    Text named() const;

    int wish(int choice) const;  // choice 1..3
    void set_wishes(int first, int second, int third);
    bool has_wishes() const { return wish(1) > 0; }

    int allocated_project() const;
    void set_allocated_project(int project);  // 0 = three blanks
};
