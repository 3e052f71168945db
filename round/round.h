#pragma once
// A wish round loaded from its folder (round_folder.h): the snapshot, the
// code hashes, the teacher token's hash and the replayed log.
//
// What the web server calls, in this order:
//   RoundLock lock(root);                  exclusive for the server's whole run
//   Round round = Round::load(root, LogRepair::CutTornTail);
//   round.student_for_code(typed)          a typed code (normalised, hashed,
//                                          compared in constant time)
//   round.teacher_token_matches(typed)     the teacher page's token
//   round.accepting(now), round.deadline() whether wishes are taken
//   check_wishes(round.snapshot(), student, wishes)   (wish_check.h)
//   round.record_wish(student, wishes, now)           on the disk before the receipt
//   round.record_new_code / record_deadline / record_end   the teacher's actions
//   round.results()                        after `round publish` (results.h)
//   print_not_yet_chosen(round, printer)   the teacher's list (not_yet_chosen.h)
// `round status` loads with LogRepair::None and without the lock.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/clock.h"
#include "round/codes.h"
#include "round/results.h"
#include "round/round_log.h"
#include "round/snapshot.h"

enum class LogRepair { None, CutTornTail };

// What `round open` hands out once: the codes for the slips and the teacher token.
struct OpenedRound {
    std::vector<std::pair<int, std::string>> codes;  // (student number, code) in the snapshot's order
    std::string teacher_token;
};

// Makes the round folder (mode 0700) with the snapshot, a new key, a unique
// code per student and a teacher token. Throws std::runtime_error when a
// round exists already or a file cannot be written (nothing is left then).
OpenedRound create_round(const std::filesystem::path& root, const Snapshot& snapshot);

class Round {
  public:
    // Throws NoRound when there is none, std::runtime_error when a file is damaged.
    static Round load(const std::filesystem::path& root, LogRepair repair);

    const std::filesystem::path& folder() const { return folder_; }
    const Snapshot& snapshot() const { return snapshot_; }
    const LogState& log() const { return log_; }

    // The last deadline the log holds, else the one at opening.
    DateTime deadline() const;
    // Wishes are taken: before the deadline and before the round was ended.
    bool accepting(const DateTime& now) const;
    // `round close` wrote the wishes into the data directory.
    bool closed() const { return log_.closed; }

    // The student whose current code this is; none for a code that is not one.
    std::optional<int> student_for_code(std::string_view typed) const;
    bool teacher_token_matches(std::string_view typed) const;

    // The student's last wish sent online, or null.
    const LoggedWish* online_wish(int student) const;
    // The wishes the round takes for each student: his last online wish
    // sent before the deadline and before the round ended.
    std::vector<std::pair<int, LoggedWish>> wishes_in_time() const;

    // Appends the line (on the disk when it returns), then takes it into the
    // state. Saving the wishes he has already sent writes nothing: the
    // earlier receipt is returned. Throws std::runtime_error.
    const LoggedWish& record_wish(int student, const Wishes& wishes, const DateTime& now);
    // A new code for a lost slip; the old one stops at once. Returns the
    // code, which is shown once and stored nowhere.
    std::string record_new_code(int student, const DateTime& now);
    void record_deadline(const DateTime& deadline, const DateTime& now);
    void record_end(RoundEnd end, const DateTime& now);

    // Null before `round publish`.
    const Results* results() const { return results_ ? &*results_ : nullptr; }
    const StudentResult* result_of(int student) const;

  private:
    std::filesystem::path folder_;
    Snapshot snapshot_;
    RoundKey key_{};
    std::map<int, CodeHash> codes_;  // at opening, by student
    CodeHash teacher_{};
    LogState log_;
    LogAppender appender_;  // only when loaded to repair
    std::optional<Results> results_;

    void append(const std::string& line);
};
