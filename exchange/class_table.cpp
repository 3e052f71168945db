/*
 * Counts the students of each class in each project and presents the counts in two ways, as a
 * spreadsheet sheet and as a print job. class_table() does the counting; the two output functions
 * take its result together with the school, from which they read topics and the student total, so
 * both arguments must belong to the same state of the data. The sheet holds all classes side by
 * side, while the print job splits them into blocks that each repeat the project rows.
 */
#include "exchange/class_table.h"

#include <algorithm>
#include <map>
#include <numeric>

#include "data/number_field.h"
#include "exchange/export_sheets.h"
#include "exchange/wish_rank.h"
#include "render/list_text.h"

namespace {

// Seven class columns and the sum column fill 23 + 8 * 7 = 79 characters, which stays within the
// 80 the title is centred on.
constexpr std::size_t kClassesPerBlock = 7;
constexpr int kTopicWidth = 17;
constexpr int kLabelWidth = 6 + kTopicWidth;  // number, two blanks, topic
constexpr int kColumnWidth = 7;
constexpr int kFirstPageRows = 50, kPageRows = 52;

// Labels with the same number are ordered by their text, so only identical labels count as equal.
// The removal of duplicates in class_table() relies on that, since it needs identical labels side
// by side.
bool grade_order(const Text& a, const Text& b) {
    long grade_a = numeric_value(a), grade_b = numeric_value(b);
    return grade_a != grade_b ? grade_a < grade_b : a < b;
}

// Text that is already wide enough comes back whole, which also keeps the unsigned subtraction
// from wrapping. A class label has at most six characters, so a column of seven keeps a blank
// before it.
Text right(const Text& text, int width) {
    auto length = static_cast<std::size_t>(width);
    return text.size() >= length ? text : Text(length - text.size(), ' ') + text;
}

Text number_text(long number) {
    return decimal(number);
}

struct Line {
    Text label;               // number and topic, or a sum's name
    std::vector<int> counts;  // one per class of the block
    // The sum over all classes, not just those of the block, so it can exceed the total of the
    // counts printed beside it.
    int sum = 0;
    bool underline_before = false;
};

Text table_line(const Line& line) {
    Text text = line.label;
    for (int count : line.counts) text += right(number_text(count), kColumnWidth);
    return text + right(number_text(line.sum), kColumnWidth);
}

Text underline(std::size_t classes) {
    return Text(static_cast<std::size_t>(kLabelWidth) + kColumnWidth * (classes + 1), '_');
}

void heading(JobText& job, const ClassTable& table, std::size_t first, std::size_t last) {
    Text text = pad_right("  Nr  Thema"_cp, kLabelWidth);
    for (std::size_t c = first; c < last; ++c) text += right(table.classes[c], kColumnWidth);
    job.line(text + right("Summe"_cp, kColumnWidth));
    job.line(underline(last - first));
    job.line();
}

// Builds the rows for the classes first up to, but not including, last. With ten classes the
// second block has first = 7 and last = 10: it shows three counts per row, yet every sum still
// covers all ten classes.
std::vector<Line> block_lines(const School& school, const ClassTable& table, std::size_t first, std::size_t last) {
    std::vector<Line> lines;
    auto counts = [&](const std::vector<int>& row) {
        return std::vector<int>(row.begin() + static_cast<long>(first), row.begin() + static_cast<long>(last));
    };
    // Row p of the table belongs to school.projects[p] and is printed as number p + 1.
    for (std::size_t p = 0; p < table.projects.size(); ++p)
        lines.push_back({number_field(static_cast<long>(p + 1), 4) + "  "_cp +
                             pad_right(trim_right(school.projects[p].topic), kTopicWidth),
                         counts(table.projects[p]), table.project_sum(p)});
    int unplaced = std::accumulate(table.unplaced.begin(), table.unplaced.end(), 0);
    lines.push_back({pad_right("      nicht zugeteilt"_cp, kLabelWidth), counts(table.unplaced), unplaced});
    std::vector<int> sums;
    for (std::size_t c = 0; c < table.classes.size(); ++c) sums.push_back(table.class_sum(c));
    // Each student is counted once, either in a project or as unplaced, so the number of students
    // equals the total of the class sums.
    lines.push_back(
        {pad_right("      Summe"_cp, kLabelWidth), counts(sums), static_cast<int>(school.students.size()), true});
    return lines;
}

}  // namespace

// Starts from the unplaced students, so the result is the size of the whole class and not only its
// placed part.
int ClassTable::class_sum(std::size_t column) const {
    int sum = unplaced[column];
    for (const std::vector<int>& row : projects) sum += row[column];
    return sum;
}

int ClassTable::project_sum(std::size_t project_index) const {
    const std::vector<int>& row = projects[project_index];
    return std::accumulate(row.begin(), row.end(), 0);
}

// Works in two passes: the first collects the class labels and fixes their columns, the second
// counts. The columns must be complete before the count rows are sized.
ClassTable class_table(const School& school) {
    ClassTable table;
    for (const StudentRecord& student : school.students) table.classes.push_back(student.class_label());
    std::sort(table.classes.begin(), table.classes.end(), grade_order);
    // std::unique drops only neighbouring duplicates, so the sort has to come first.
    table.classes.erase(std::unique(table.classes.begin(), table.classes.end()), table.classes.end());
    std::map<Text, std::size_t> column;
    for (std::size_t c = 0; c < table.classes.size(); ++c) column[table.classes[c]] = c;

    table.projects.assign(school.projects.size(), std::vector<int>(table.classes.size(), 0));
    table.unplaced.assign(table.classes.size(), 0);
    for (const StudentRecord& student : school.students) {
        // The first pass took in the label of every student, so this lookup finds an existing
        // column and never inserts one.
        std::size_t c = column[student.class_label()];
        int project = allocated_project(school, student);
        // 0 means unplaced; project 3 is counted in row 2. Any other number must lie within
        // 1..projects.size(), because it is used as an index directly.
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
    // The two closing rows have no project number, so an empty text cell keeps their names in the
    // topic column.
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
    job.line(kBoldOn + blanks(centring_blanks(80, static_cast<int>(title.size()))) + title);
    job.line(kBoldOff);
    job.line();
    int page = 1;
    // Rounds up: eight classes give (8 + 6) / 7 = 2 blocks. With no classes the maximum still
    // gives one block, so the heading and the sums are printed.
    std::size_t block_count =
        std::max<std::size_t>(1, (table.classes.size() + kClassesPerBlock - 1) / kClassesPerBlock);
    for (std::size_t block = 0; block < block_count; ++block) {
        std::size_t first = block * kClassesPerBlock;
        std::size_t last = std::min(table.classes.size(), first + kClassesPerBlock);
        if (block > 0) {
            job.form_feed();
            job.page_number(++page);
            job.empty_lines(2);
        }
        heading(job, table, first, last);
        std::vector<Line> lines = block_lines(school, table, first, last);
        const int count = static_cast<int>(lines.size());
        for (int row = 1; row <= count; ++row) {
            const Line& line = lines[static_cast<std::size_t>(row - 1)];
            if (line.underline_before) job.line(underline(last - first));
            job.line(table_line(line));
            // No break follows the last row of a block, because the next block or the end of the
            // job feeds the page itself. Rows are counted anew in each block, and only block 0
            // shares its first page with the title.
            if (row < count && last_on_page(row, block == 0 ? kFirstPageRows : kPageRows, kPageRows)) {
                job.form_feed();
                job.page_number(++page);
                job.empty_lines(2);
                heading(job, table, first, last);
            }
        }
    }
    job.form_feed();
    return job.bytes();
}
