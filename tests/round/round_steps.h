#pragma once
// A small school and its round for the tests of the round commands: the
// tool run on a harness's drive root, and the students' submissions made as
// the web server makes them, through the round itself.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "round/round.h"
#include "round/round_folder.h"
#include "tool/tool_steps.h"

// Projects 1 to 5: 3 has maximum 0; grades 5 to 13 but 2 is for 9 to 13.
inline void round_school(Harness& h) {
    h.projects({{"Töpfern", "Frau Kaya", 5, 13, 1, 20},
                {"Chemie", "Herr Bohm", 9, 13, 1, 15},
                {"Geschlossen", "Frau Zu", 5, 13, 1, 0},
                {"Theater", "Frau Abel", 5, 13, 2, 12},
                {"Kochen", "Herr Lang", 5, 13, 1, 10}});
    h.students(
        {{"Alt", "Anna", "7a"}, {"Bär", "Berta", "7a", 4, 1, 4}, {"Chor", "Carl", "7a"}, {"Dorn", "Dora", "9b"}});
}

inline const std::vector<std::string> kOpenArguments = {
    "round", "open", "--classes", "7a,9b", "--deadline", "1990-03-09 18:00", "--listen", "127.0.0.1:8080"};

// The codes as the slips' text holds them, by student number.
inline std::map<int, std::string> slip_codes(const Harness& h, const Round& round) {
    std::map<int, std::string> codes;
    for (const std::filesystem::directory_entry& file : std::filesystem::directory_iterator(h.root() / "LPT1")) {
        if (file.path().extension() != ".txt") continue;
        std::string text = host_bytes(file.path());
        for (std::size_t at = text.find("Dein Code:   "); at != std::string::npos;
             at = text.find("Dein Code:   ", at + 1)) {
            std::string code = text.substr(at + 13, 9);
            std::optional<int> student = round.student_for_code(code);
            if (student) codes[*student] = code;
        }
    }
    return codes;
}

// A wish sent online, as the server records it.
inline void send_wishes(Harness& h, int student, Wishes wishes, DateTime at = {1990, 3, 6, 9, 0, 0}) {
    RoundLock lock(h.root());
    Round round = Round::load(h.root(), LogRepair::CutTornTail);
    round.record_wish(student, wishes, at);
}

inline std::filesystem::path round_file(const Harness& h, const char* name) {
    return round_folder(h.root()) / name;
}
