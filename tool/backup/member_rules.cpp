/*
 * Judges archive members by name and size alone. One lookup in the table of data files serves both
 * the size limit and the question whether a member is a data file, so the two cannot disagree.
 */
#include "tool/backup/member_rules.h"

#include <algorithm>
#include <optional>

#include "data/data_files.h"

namespace {

std::string_view first_component(std::string_view name) {
    return name.substr(0, name.find('/'));
}

std::string_view last_component(std::string_view name) {
    auto slash = name.rfind('/');
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

// Needs something after the letter: "A/X" is below a drive, "A" alone is not.
bool below_drive(std::string_view name) {
    std::string_view top = first_component(name);
    return top.size() == 1 && top[0] >= 'A' && top[0] <= 'F' && top.size() < name.size();
}

// The most bytes of a file of a data directory, or nothing for any other member.
std::optional<std::uint64_t> data_file_size(std::string_view name) {
    if (!below_drive(name)) return std::nullopt;
    Text file = upper_ascii(Text::from_bytes(last_component(name)));
    for (const DataFileBound& bound : kDataDirectoryFiles)
        if (file.bytes() == bound.name) return bound.most_bytes;
    return std::nullopt;
}

}  // namespace

std::string unsafe_name_reason(std::string_view name) {
    if (name.empty()) return "einen leeren Namen";
    if (name.front() == '/') return "einen absoluten Pfad";
    std::string_view rest = name;
    while (!rest.empty()) {
        std::string_view component = first_component(rest);
        if (component == "..") return "einen Pfad mit \"..\"";
        if (component.empty() || component == ".") return "einen Pfad mit leerem Teil";
        // Drops the component and its slash; min covers the last component, which has no slash. So
        // "A/" ends the loop and passes, while "A//B" meets an empty component and is refused.
        rest.remove_prefix(std::min(rest.size(), component.size() + 1));
    }
    return {};
}

std::uint64_t largest_member(std::string_view name) {
    return data_file_size(name).value_or(kLargestOtherFile);
}

bool is_data_file(std::string_view name) {
    return data_file_size(name).has_value();
}

bool is_counter_file(std::string_view name) {
    return below_drive(name) && upper_ascii(Text::from_bytes(last_component(name))) == data_file::kCounters;
}

std::uint64_t archived_size(std::uint64_t size) {
    constexpr std::uint64_t kBlock = 512;
    // Rounds up to whole blocks after one for the header: 0 bytes take 512, 1 byte takes 1024, 513
    // bytes take 1536.
    return kBlock + (size + kBlock - 1) / kBlock * kBlock;
}
