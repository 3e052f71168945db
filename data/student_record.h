#pragma once
// One student of SCHUELER.DAT: 63 bytes of fixed-width fields.
#include <string>
#include <string_view>

struct StudentRecord {
    static constexpr int kLength = 63;
    static constexpr int kSurname = 30, kFirstName = 15, kClass = 6, kWishes = 9, kAllocated = 3;

    std::string surname = std::string(kSurname, ' ');
    std::string first_name = std::string(kFirstName, ' ');
    std::string class_field = std::string(kClass, ' ');  // right-aligned
    std::string wishes = std::string(kWishes, ' ');
    std::string allocated = std::string(kAllocated, ' ');

    static StudentRecord parse(std::string_view bytes);
    std::string bytes() const;

    void set_surname(std::string_view text);
    void set_first_name(std::string_view text);
    void set_class_label(std::string_view label) { class_field = class_field_of(label); }
    // A label as the class-label field holds it: right-aligned, cut to 6.
    static std::string class_field_of(std::string_view label);
    std::string class_label() const;  // without its leading blanks

    int wish(int choice) const;  // choice 1..3
    void set_wishes(int first, int second, int third);
    bool has_wishes() const { return wish(1) > 0; }

    int allocated_project() const;
    void set_allocated_project(int project);  // 0 = three blanks
};
