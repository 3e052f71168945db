// Every printed list is found in the printer folder by its name: the job,
// its PDF and its text carry the list's name, and its class or project
// where it has one.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/harness.h"

namespace fs = std::filesystem;

namespace job_names_test {

namespace {

struct Case {
    const char* list;
    std::vector<std::variant<const char*, Key>> keys;  // from the status screen, the Projekte menu open
    std::string name;                                  // what follows the time and the counter
};

std::vector<std::string> printer_folder(const Harness& h) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(h.root() / "LPT1"))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(JobNames, EachListIsNamedAfterItselfAndItsClassOrProject) {
    const Key enter = Key::Enter, right = Key::Right;
    const std::vector<Case> cases = {
        {"project list", {"D", enter, enter}, "Projektliste"},
        {"wish evaluation", {"W", enter, enter}, "Auswertung der Wünsche"},
        {"student list", {right, "D", enter, enter, enter}, "Schülerliste"},
        {"wish list of one class", {right, "R", "E", "7", "b", enter, enter, enter, enter}, "Wahlliste 7b"},
        {"wish lists of all classes", {right, "R", "A", enter, enter, enter}, "Wahllisten"},
        {"allocation overview", {right, right, "D", "L", enter, enter}, "Übersichtsliste Zuteilung"},
        {"one project's list", {right, right, "D", "E", "2", enter, enter, enter}, "Zuteilungsliste 2 Zirkus"},
        {"all projects' lists", {right, right, "D", "A", enter, enter}, "Zuteilungslisten"},
        {"students placed without a wish", {right, right, "A", "J", "x"}, "Ohne Wunsch zugeteilte Schüler"},
        {"students still to place", {right, right, "M", "J", "e", "n"}, "Noch zu verteilende Schüler"},
    };
    for (const Case& c : cases) {
        Harness h;
        h.projects({{"Theater", "Frau Abel"}, {"Zirkus", "Herr Bohm"}});
        // Kurz is placed outside his wishes, Zorn not yet.
        h.students({{"Müller", "Hans", "7b", 1, 2, 0, 1},
                    {"Adler", "Anna", "8a", 2, 1, 0, 2},
                    {"Kurz", "Karl", "7b", 1, 0, 0, 2},
                    {"Zorn", "Zoe", "8a", 1, 2, 0, 0}});
        h.keys(Key::Enter);
        for (const auto& key : c.keys) {
            if (const Key* k = std::get_if<Key>(&key))
                h.keys(*k);
            else
                h.keys(std::get<const char*>(key));
        }
        h.run();
        const std::string job = "JOB-19900305-103000-001 " + c.name;
        EXPECT_EQ(printer_folder(h), (std::vector<std::string>{job + ".PRN", job + ".pdf", job + ".txt"}))
            << c.list << "\n"
            << h.dump();
    }
}

}  // namespace job_names_test
