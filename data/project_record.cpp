/*
 * Splits a project record into its text fields and joins them again. Numbers stay as text inside
 * the fields and are converted at each access.
 */
#include "data/project_record.h"

#include "data/number_field.h"

ProjectRecord ProjectRecord::parse(std::string_view bytes) {
    // A record holds CP437 text: its fields enter as Text here.
    Text record = Text::from_bytes(bytes.substr(0, std::min<std::size_t>(bytes.size(), kLength)));
    // A short record is filled with NUL bytes, so every substr below starts inside it, and missing
    // numbers read as 0.
    record.resize(kLength, '\0');
    ProjectRecord p;
    p.topic = record.substr(0, kTopic);
    p.leader = record.substr(50, kLeader);
    p.limits = record.substr(90, kLimits);
    p.allocated = record.substr(100, kAllocated);
    return p;
}

std::string ProjectRecord::bytes() const {
    // The fields are joined without separators, so each must keep its full width or the ones
    // behind it shift.
    return (topic + leader + limits + allocated).bytes();
}

void ProjectRecord::set_topic(const Text& text) {
    topic = pad_right(text, kTopic);
}

void ProjectRecord::set_leader(const Text& text) {
    leader = pad_right(text, kLeader);
}

Text ProjectRecord::limits_text(int lowest_grade, int highest_grade, int minimum, int maximum) {
    // The widths 2, 2, 3 and 3 match the offsets 0, 2, 4 and 7 read below: grades 5 to 13 with 4
    // to 20 places give " 513  4 20".
    return number_field(lowest_grade, 2) + number_field(highest_grade, 2) + number_field(minimum, 3) +
           number_field(maximum, 3);
}

int ProjectRecord::lowest_grade() const {
    return static_cast<int>(field_value(std::string_view(limits).substr(0, 2)));
}
int ProjectRecord::highest_grade() const {
    return static_cast<int>(field_value(std::string_view(limits).substr(2, 2)));
}
int ProjectRecord::minimum() const {
    return static_cast<int>(field_value(std::string_view(limits).substr(4, 3)));
}
int ProjectRecord::maximum() const {
    return static_cast<int>(field_value(std::string_view(limits).substr(7, 3)));
}

int ProjectRecord::allocated_count() const {
    return static_cast<int>(field_value(allocated));
}

void ProjectRecord::set_allocated_count(int count) {
    allocated = number_field(count, kAllocated);
}
