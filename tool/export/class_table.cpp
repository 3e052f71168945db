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

// The printed table in condensed print, 132 columns: the number, two blanks
// and the topic, then a column of 7 per class, the sum of the block's
// classes and, on the last of several blocks, the total over all.
constexpr int kPageWidth = 132;
constexpr int kNumberWidth = 6;  // "   1  "
constexpr int kColumnWidth = 7;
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
    std::vector<int> counts;  // one per class
    bool underline_before = false;
};

// One block of classes across the page: classes first to last (not
// included), its topics' width, and whether it adds the total over all.
struct Block {
    std::size_t first, last;
    int topic_width;
    bool total;

    int columns() const { return static_cast<int>(last - first) + 1 + (total ? 1 : 0); }
    int width() const { return kNumberWidth + topic_width + kColumnWidth * columns(); }
};

// The topics as wide as the longest one needs, so they stand whole.
int topic_width(const School& school) {
    int longest = static_cast<int>(kNotPlaced.size());
    for (const ProjectRecord& project : school.projects)
        longest = std::max(longest, static_cast<int>(trim_right(project.topic).size()));
    return longest;
}

// As many classes in a block as fit beside the topics and the block's sum;
// the last of several blocks keeps room for the total.
std::vector<Block> blocks(const School& school, std::size_t classes) {
    const int width = topic_width(school);
    const auto most = static_cast<std::size_t>((kPageWidth - kNumberWidth - width) / kColumnWidth - 1);
    if (classes <= most) return {{0, classes, width, false}};
    std::vector<Block> all;
    std::size_t first = 0;
    while (classes - first > most - 1) {
        std::size_t taken = std::min(most, classes - first - 1);  // the last block keeps a class of its own
        all.push_back({first, first + taken, width, false});
        first += taken;
    }
    all.push_back({first, classes, width, true});
    return all;
}

Text table_line(const Line& line, const Block& block) {
    Text text = pad_right(line.number, kNumberWidth) + pad_right(line.name, block.topic_width);
    int sum = 0;
    for (std::size_t c = block.first; c < block.last; ++c) {
        text += count_cell(line.counts[c]);
        sum += line.counts[c];
    }
    text += count_cell(sum);
    if (block.total) text += count_cell(std::accumulate(line.counts.begin(), line.counts.end(), 0));
    return text;
}

Text underline(const Block& block) {
    return Text(static_cast<std::size_t>(block.width()), '_');
}

void heading(JobText& job, const ClassTable& table, const Block& block) {
    Text text = pad_right("  Nr  Thema"_cp, kNumberWidth + block.topic_width);
    for (std::size_t c = block.first; c < block.last; ++c) text += right(table.classes[c], kColumnWidth);
    text += right("Summe"_cp, kColumnWidth);
    if (block.total) text += right("Gesamt"_cp, kColumnWidth);
    job.line(escp::kCondensedOn + text);
    job.line(underline(block));
    job.line();
}

std::vector<Line> table_lines(const School& school, const ClassTable& table) {
    std::vector<Line> lines;
    for (std::size_t p = 0; p < table.projects.size(); ++p)
        lines.push_back(
            {number_field(static_cast<long>(p + 1), 4), trim_right(school.projects[p].topic), table.projects[p]});
    lines.push_back({Text(), kNotPlaced, table.unplaced});
    std::vector<int> sums;
    for (std::size_t c = 0; c < table.classes.size(); ++c) sums.push_back(table.class_sum(c));
    lines.push_back({Text(), "Summe"_cp, sums, true});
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

JobText class_table_job(const School& school, const ClassTable& table) {
    using namespace escp;
    JobText job("Verteilung der Klassen"_cp);
    job.header(school.profile.header_line);
    job.empty_lines(2);
    Text title = "Verteilung der Klassen auf die Projekte"_cp;
    job.line(kBoldOn + blanks(centring_blanks(80, static_cast<int>(title.size()))) + title);
    job.line(kBoldOff);
    job.line();
    job.wide_lines();
    const std::vector<Line> lines = table_lines(school, table);
    const int count = static_cast<int>(lines.size());
    const Block* current = nullptr;
    // Every block starts a page of its own, headed like the block's later pages.
    PagedList pages(job, {.number_width = kPageWidth}, [&] { heading(job, table, *current); });
    for (const Block& block : blocks(school, table.classes.size())) {
        const bool first_block = current == nullptr;
        current = &block;
        if (first_block)
            heading(job, table, block);
        else
            pages.next_page();
        for (int row = 1; row <= count; ++row) {
            const Line& line = lines[static_cast<std::size_t>(row - 1)];
            if (line.underline_before) job.line(underline(block));
            job.line(table_line(line, block));
            pages.entry_done(row < count);
        }
    }
    job.line(kCondensedOff + kFormFeed);
    return job;
}
