#include "tool/export/class_table.h"

#include <algorithm>
#include <map>
#include <numeric>

#include "data/class_label.h"
#include "data/number_field.h"
#include "printer/list_text.h"
#include "printer/paged_list.h"
#include "tool/export/export_sheets.h"
#include "tool/school/wish_rank.h"

namespace {

// The printed table: the number, two blanks and the topic, then a column of
// 7 per class and the sum, across the 80 columns of the page.
constexpr int kPageWidth = 80;
constexpr int kNumberWidth = 6;  // "   1  "
constexpr int kColumnWidth = 7;
constexpr int kLeastTopicWidth = 17;
constexpr std::size_t kMostClassesPerBlock = (kPageWidth - kNumberWidth - kLeastTopicWidth) / kColumnWidth - 1;
const Text kNotPlaced = "nicht zugeteilt"_cp;
const Text kZero = "·"_cp;

// The labels of the classes ordered by grade as the wish form reads it from
// a label (5 ... 10, then "MSS 11" ... "MSS 13"), by label within a grade.
struct GradeOrder {
    const Profile& profile;
    int grade(const Text& label) const { return student_grade(label, profile.lowest_grade, profile.highest_grade); }
    bool operator()(const Text& a, const Text& b) const {
        int grade_a = grade(a), grade_b = grade(b);
        return grade_a != grade_b ? grade_a < grade_b : a < b;
    }
};

Text right(const Text& text, int width) {
    auto length = static_cast<std::size_t>(width);
    return text.size() >= length ? text : Text(length - text.size(), ' ') + text;
}

// A count as the table prints it: 0 as a dot, so that the numbers stand out.
Text count_cell(int count) {
    return right(count == 0 ? kZero : decimal(count), kColumnWidth);
}

struct Line {
    Text number;              // the project's, or blank for a sum
    Text name;                // its topic, or the sum's name
    std::vector<int> counts;  // one per class of the block
    int sum = 0;
    bool underline_before = false;
};

// One block of classes across the page: its classes and how wide its topics are.
struct Block {
    std::size_t first, last;
    int topic_width;

    int width() const { return kNumberWidth + topic_width + kColumnWidth * static_cast<int>(last - first + 1); }
};

// The topics take what the page leaves beside the block's columns, but no
// more than the longest one needs.
Block block_of(const School& school, std::size_t first, std::size_t last) {
    int room = kPageWidth - kNumberWidth - kColumnWidth * static_cast<int>(last - first + 1);
    int longest = static_cast<int>(kNotPlaced.size());
    for (const ProjectRecord& project : school.projects)
        longest = std::max(longest, static_cast<int>(trim_right(project.topic).size()));
    return {first, last, std::min(room, longest)};
}

Text table_line(const Line& line, const Block& block) {
    Text text = pad_right(line.number, kNumberWidth) +
                pad_right(line.name, block.topic_width).substr(0, static_cast<std::size_t>(block.topic_width));
    for (int count : line.counts) text += count_cell(count);
    return text + count_cell(line.sum);
}

Text underline(const Block& block) {
    return Text(static_cast<std::size_t>(block.width()), '_');
}

void heading(JobText& job, const ClassTable& table, const Block& block) {
    Text text = pad_right("  Nr  Thema"_cp, kNumberWidth + block.topic_width);
    for (std::size_t c = block.first; c < block.last; ++c) text += right(table.classes[c], kColumnWidth);
    job.line(text + right("Summe"_cp, kColumnWidth));
    job.line(underline(block));
    job.line();
}

std::vector<Line> block_lines(const School& school, const ClassTable& table, const Block& block) {
    std::vector<Line> lines;
    auto counts = [&](const std::vector<int>& row) {
        return std::vector<int>(row.begin() + static_cast<long>(block.first),
                                row.begin() + static_cast<long>(block.last));
    };
    for (std::size_t p = 0; p < table.projects.size(); ++p)
        lines.push_back({number_field(static_cast<long>(p + 1), 4), trim_right(school.projects[p].topic),
                         counts(table.projects[p]), table.project_sum(p)});
    int unplaced = std::accumulate(table.unplaced.begin(), table.unplaced.end(), 0);
    lines.push_back({Text(), kNotPlaced, counts(table.unplaced), unplaced});
    std::vector<int> sums;
    for (std::size_t c = 0; c < table.classes.size(); ++c) sums.push_back(table.class_sum(c));
    lines.push_back({Text(), "Summe"_cp, counts(sums), static_cast<int>(school.students.size()), true});
    return lines;
}

}  // namespace

int ClassTable::class_sum(std::size_t column) const {
    int sum = unplaced[column];
    for (const std::vector<int>& row : projects) sum += row[column];
    return sum;
}

int ClassTable::project_sum(std::size_t project_index) const {
    const std::vector<int>& row = projects[project_index];
    return std::accumulate(row.begin(), row.end(), 0);
}

ClassTable class_table(const School& school) {
    ClassTable table;
    for (const StudentRecord& student : school.students) table.classes.push_back(student.class_label());
    std::sort(table.classes.begin(), table.classes.end(), GradeOrder{school.profile});
    table.classes.erase(std::unique(table.classes.begin(), table.classes.end()), table.classes.end());
    std::map<Text, std::size_t> column;
    for (std::size_t c = 0; c < table.classes.size(); ++c) column[table.classes[c]] = c;

    table.projects.assign(school.projects.size(), std::vector<int>(table.classes.size(), 0));
    table.unplaced.assign(table.classes.size(), 0);
    for (const StudentRecord& student : school.students) {
        std::size_t c = column[student.class_label()];
        int project = allocated_project(school, student);
        ++(project == 0 ? table.unplaced[c] : table.projects[static_cast<std::size_t>(project - 1)][c]);
    }
    return table;
}

Sheet class_sheet(const School& school, const ClassTable& table) {
    Sheet sheet{"Klassen", {"Nr", "Thema"}, {}};
    for (const Text& label : table.classes) sheet.header.push_back(cp437::to_utf8(label));
    sheet.header.push_back("Summe");
    auto add = [&](Cell number, std::string name, const std::vector<int>& counts, int sum) {
        std::vector<Cell> row = {std::move(number), std::move(name)};
        for (int count : counts) row.emplace_back(static_cast<long>(count));
        row.emplace_back(static_cast<long>(sum));
        sheet.rows.push_back(std::move(row));
    };
    for (std::size_t p = 0; p < table.projects.size(); ++p)
        add(static_cast<long>(p + 1), cell_of(school.projects[p].topic), table.projects[p], table.project_sum(p));
    add(std::string(), "nicht zugeteilt", table.unplaced,
        std::accumulate(table.unplaced.begin(), table.unplaced.end(), 0));
    std::vector<int> sums;
    for (std::size_t c = 0; c < table.classes.size(); ++c) sums.push_back(table.class_sum(c));
    add(std::string(), "Summe", sums, static_cast<int>(school.students.size()));
    return sheet;
}

Text class_table_job(const School& school, const ClassTable& table) {
    using namespace escp;
    JobText job;
    job.header(school.profile.header_line);
    job.empty_lines(2);
    Text title = "Verteilung der Klassen auf die Projekte"_cp;
    job.line(kBoldOn + blanks(centring_blanks(kPageWidth, static_cast<int>(title.size()))) + title);
    job.line(kBoldOff);
    job.line();
    std::size_t block_count =
        std::max<std::size_t>(1, (table.classes.size() + kMostClassesPerBlock - 1) / kMostClassesPerBlock);
    Block block{};
    // Every block starts a page of its own, headed like the block's later pages.
    PagedList pages(job, {}, [&] { heading(job, table, block); });
    for (std::size_t number = 0; number < block_count; ++number) {
        std::size_t first = number * kMostClassesPerBlock;
        block = block_of(school, first, std::min(table.classes.size(), first + kMostClassesPerBlock));
        if (number > 0)
            pages.next_page();
        else
            heading(job, table, block);
        std::vector<Line> lines = block_lines(school, table, block);
        const int count = static_cast<int>(lines.size());
        for (int row = 1; row <= count; ++row) {
            const Line& line = lines[static_cast<std::size_t>(row - 1)];
            if (line.underline_before) job.line(underline(block));
            job.line(table_line(line, block));
            pages.entry_done(row < count);
        }
    }
    job.form_feed();
    return job.bytes();
}
