#pragma once
// One project of PROJEKTE.DAT: 103 bytes of fixed-width fields.
#include <string>
#include <string_view>

#include "text/cp437.h"

struct ProjectRecord {
    static constexpr int kLength = 103;
    static constexpr int kTopic = 50, kLeader = 40, kLimits = 10, kAllocated = 3;

    Text topic = Text(kTopic, ' ');
    Text leader = Text(kLeader, ' ');
    Text limits = Text(kLimits, ' ');
    Text allocated = no_allocated_count();

    static ProjectRecord parse(std::string_view bytes);
    std::string bytes() const;

    void set_topic(const Text& text);
    void set_leader(const Text& text);

    // Grades in 2 characters each, participant numbers in 3 each.
    static Text limits_text(int lowest_grade, int highest_grade, int minimum, int maximum);
    int lowest_grade() const;
    int highest_grade() const;
    int minimum() const;
    int maximum() const;

    // Three blanks: the allocated count before any allocation.
    static Text no_allocated_count() { return Text(kAllocated, ' '); }
    int allocated_count() const;
    void set_allocated_count(int count);  // written right-aligned, 0 as "  0"
};
