#pragma once
// "classes": how many students of each class go to each project, with the
// students not allocated and the sums; as a sheet or as a printed list.
#include <string>
#include <vector>

#include "printer/list_text.h"
#include "text/cp437.h"
#include "tool/school/school.h"
#include "tool/school/sheet.h"

struct ClassTable {
    std::vector<Text> classes;               // labels by grade (5 ... 10, MSS 11 ... 13), then by label
    std::vector<std::vector<int>> projects;  // [project - 1][class]
    std::vector<int> unplaced;               // [class]

    int class_sum(std::size_t column) const;
    int project_sum(std::size_t project_index) const;
};

ClassTable class_table(const School& school);

Sheet class_sheet(const School& school, const ClassTable& table);

// The list for the printer: the list header, the title, and the table in
// condensed print, in blocks of as many classes as fit across the page
// beside whole topics (nine beside topics of 50 characters), each block on
// pages of its own with numbers and topics, 50 projects on the first page
// and 52 on each further page of a block. Each block sums its own classes;
// where there are several, the last one adds the total over all classes. A
// count of 0 prints as "·".
JobText class_table_job(const School& school, const ClassTable& table);
