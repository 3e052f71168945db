#include "tool/backup/member_rules.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "data/counters.h"
#include "data/data_files.h"
#include "data/project_record.h"
#include "data/student_record.h"

namespace {

constexpr std::uint64_t kMostStudents = 9999;  // the counter field holds four digits
constexpr std::uint64_t kMostProjects = 999;   // a wish holds three
constexpr std::uint64_t kHintLines = 3;
constexpr std::uint64_t kCounterRecords = 4;

std::string_view first_component(std::string_view name) {
    return name.substr(0, name.find('/'));
}

std::string_view last_component(std::string_view name) {
    auto slash = name.rfind('/');
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

bool below_drive(std::string_view name) {
    std::string_view top = first_component(name);
    return top.size() == 1 && top[0] >= 'A' && top[0] <= 'F' && top.size() < name.size();
}

std::string upper(std::string_view text) {
    std::string result(text);
    for (char& ch : result)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return result;
}

// Each file of a data directory and the most bytes its records fill.
std::array<std::pair<const Text*, std::uint64_t>, 6> data_file_sizes() {
    return {{{&data_file::kStudents, kMostStudents * StudentRecord::kLength},
             {&data_file::kProjects, kMostProjects * ProjectRecord::kLength},
             {&data_file::kCounters, kCounterRecords * kCounterRecordLength},
             {&data_file::kHintText, kHintLines * data_file::kHintLineLength},
             {&data_file::kAllocationOrder, kMostStudents * data_file::kOrderRecordLength},
             {&data_file::kSortOrder, kMostStudents * data_file::kOrderRecordLength}}};
}

// The most bytes of a data file, or nothing for any other member.
std::optional<std::uint64_t> data_file_size(std::string_view name) {
    if (!below_drive(name)) return std::nullopt;
    for (auto [file, size] : data_file_sizes())
        if (upper(last_component(name)) == file->bytes()) return size;
    return std::nullopt;
}

}  // namespace

std::string unsafe_name_reason(std::string_view name) {
    if (name.empty()) return "ein leerer Name";
    if (name.front() == '/') return "ein absoluter Pfad";
    std::string_view rest = name;
    while (!rest.empty()) {
        std::string_view component = first_component(rest);
        if (component == "..") return "ein Pfad mit \"..\"";
        if (component.empty() || component == ".") return "ein Pfad mit leerem Teil";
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
    return below_drive(name) && upper(last_component(name)) == data_file::kCounters.bytes();
}

std::uint64_t archived_size(std::uint64_t size) {
    constexpr std::uint64_t kBlock = 512;
    return kBlock + (size + kBlock - 1) / kBlock * kBlock;
}
