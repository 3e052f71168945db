#pragma once
// Generated schools for the benchmarks, and a drive root of their own.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "allocation/ladder.h"
#include "data/number_field.h"
#include "data/project_record.h"
#include "data/student_record.h"
#include "files/drives.h"

namespace bench {

namespace fs = std::filesystem;

struct School {
    std::vector<TableEntry> maximums;
    std::vector<std::array<int, 3>> wishes;
    std::vector<int> minimums = {};  // empty: 1 for every project
};

// Places for a tenth more students than there are, spread unevenly; the
// wishes follow a steep popularity, so the favourite projects are chosen far
// beyond their maximum and the last ones hardly at all. One student in fifty
// has given no wishes. Another seed draws another school of the same shape.
inline School generated_school(int projects, int students, unsigned seed) {
    std::mt19937 engine(seed);
    auto uniform = [&engine] { return static_cast<double>(engine()) / 4294967296.0; };
    School school;
    double average = 1.1 * students / projects;
    for (int p = 0; p < projects; ++p)
        school.maximums.push_back(static_cast<TableEntry>(std::lround(average * (0.7 + 0.6 * uniform()))));

    std::vector<double> popularity;
    for (int p = 1; p <= projects; ++p) popularity.push_back(1.0 / std::pow(p, 0.9));
    std::shuffle(popularity.begin(), popularity.end(), engine);
    for (int s = 0; s < students; ++s) {
        std::array<int, 3> wish{0, 0, 0};
        if (uniform() >= 0.02) {
            std::vector<double> left = popularity;
            for (int& choice : wish) {
                double total = 0;
                for (double weight : left) total += weight;
                double point = uniform() * total;
                std::size_t p = 0;
                while (p + 1 < left.size() && point >= left[p]) point -= left[p++];
                choice = static_cast<int>(p) + 1;
                left[p] = 0;
            }
        }
        school.wishes.push_back(wish);
    }
    return school;
}

inline School generated_school(int projects, int students) {
    return generated_school(projects, students, 1990u + static_cast<unsigned>(students));
}

// A drive root of its own, removed at the end.
class BenchRoot {
  public:
    BenchRoot() {
        std::string pattern = (fs::temp_directory_path() / "selvatrix-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create " + pattern);
        path_ = pattern;
    }
    ~BenchRoot() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// The school's files in A:\\DATEN\\ of a provisioned drive root.
inline void write_school(Drives& drives, const School& school) {
    std::string projects, students;
    for (std::size_t p = 0; p < school.maximums.size(); ++p) {
        ProjectRecord project;
        project.set_topic("Projekt "_cp + decimal(static_cast<long>(p) + 1));
        project.limits =
            ProjectRecord::limits_text(5, 13, school.minimums.empty() ? 1 : school.minimums[p], school.maximums[p]);
        projects += project.bytes();
    }
    int with_wishes = 0;
    for (std::size_t s = 0; s < school.wishes.size(); ++s) {
        StudentRecord student;
        student.set_surname("Schueler "_cp + decimal(static_cast<long>(s) + 1));
        student.set_class_label(decimal(static_cast<long>(5 + s % 9)) + "a"_cp);
        const auto& wish = school.wishes[s];
        student.set_wishes(wish[0], wish[1], wish[2]);
        with_wishes += student.has_wishes() ? 1 : 0;
        students += student.bytes();
    }
    drives.write_whole_file("A:\\DATEN\\PROJEKTE.DAT"_cp, projects);
    drives.write_whole_file("A:\\DATEN\\SCHUELER.DAT"_cp, students);
    drives.write_whole_file("A:\\DATEN\\ANZAHL.DAT"_cp, number_field(static_cast<long>(school.maximums.size()), 4) +
                                                            number_field(static_cast<long>(school.wishes.size()), 4) +
                                                            number_field(with_wishes, 4) + number_field(0, 4));
}

}  // namespace bench
