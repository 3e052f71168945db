// Makes the browser test's round with the round library: `open ROOT PORT`
// prints "code NUMBER CODE" per student and "token TOKEN"; `publish ROOT`
// closes the round and publishes a result for the first two students, as
// round close and round publish leave it.
#include <cstdio>
#include <string>

#include "round/results.h"
#include "round/round.h"
#include "round/round_folder.h"
#include "web/small_school.h"

int main(int argc, char** argv) {
    std::string command = argc > 2 ? argv[1] : "";
    std::filesystem::path root = argc > 2 ? argv[2] : "";
    if (command == "open" && argc == 4) {
        Snapshot school = small_school(std::stoi(argv[3]));
        school.deadline = {2099, 12, 31, 18, 0, 0};  // the server runs on the real clock
        OpenedRound opened = create_round(root, school);
        for (const auto& [number, code] : opened.codes) std::printf("code %d %s\n", number, code.c_str());
        std::printf("token %s\n", opened.teacher_token.c_str());
        return 0;
    }
    if (command == "publish" && argc == 3) {
        Round round = Round::load(root, LogRepair::CutTornTail);
        round.record_end(RoundEnd::Closed, {2027, 3, 13, 8, 0, 0});
        write_results(round_folder(root),
                      {{1, {12, cp437::from_utf8("Töpfern"), cp437::from_utf8("Frau Kaya")}}, {2, {0, {}, {}}}});
        return 0;
    }
    std::fprintf(stderr, "usage: browser_round open ROOT PORT | publish ROOT\n");
    return 2;
}
